#include "plan/detail/EatingWindow.h"

#include "core/JXDictionaryAccessors.h"
#include "plan/detail/PlanTimeText.h"

#include <algorithm>

namespace {

QStringList twoDigitTexts(int count)
{
    QStringList texts;
    texts.reserve(count);
    for (int i = 0; i < count; ++i)
        texts.append(QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0')));
    return texts;
}

} // namespace

void EatingWindow::setdict(const QJsonObject &dietarySetting)
{
    m_dict = dietarySetting;
    m_start = stringForKey(dietarySetting, QStringLiteral("daily_starttime"));
    m_end = stringForKey(dietarySetting, QStringLiteral("daily_endtime"));
    m_content = stringForKey(dietarySetting, QStringLiteral("daily_content"));
    m_length = clampLength(numberForKey(dietarySetting, QStringLiteral("daily_durationtime")).intValue());
}

bool EatingWindow::pickHour(int row)
{
    if (row < 0 || row >= Marray().size())
        return false;
    return replaceAt(11, Marray().at(row));
}

bool EatingWindow::pickMinute(int row)
{
    if (row < 0 || row >= Sarray().size())
        return false;
    return replaceAt(14, Sarray().at(row));
}

bool EatingWindow::jianButton()
{
    if (m_kind != Kind::Adjustable || m_length <= 1)
        return false;
    --m_length;
    recomputeEnd();
    return true;
}

bool EatingWindow::jiabuTTON()
{
    if (m_kind != Kind::Adjustable || m_length >= 23)
        return false;
    ++m_length;
    recomputeEnd();
    return true;
}

const QStringList &EatingWindow::Marray()
{
    static const QStringList hours = twoDigitTexts(24);
    return hours;
}

const QStringList &EatingWindow::Sarray()
{
    static const QStringList minutes = twoDigitTexts(60);
    return minutes;
}

bool EatingWindow::isWindowTime(const QString &text)
{
    return PlanTimeText::isWindowTime(text);
}

QString EatingWindow::endFor(const QString &start, int hours)
{
    return PlanTimeText::addHours(start, hours);
}

int EatingWindow::clampLength(int hours)
{
    return std::clamp(hours, 1, 23);
}

bool EatingWindow::replaceAt(int position, const QString &twoDigits)
{
    // Without a parsable start there is no hour or minute to replace.
    if (!isWindowTime(m_start))
        return false;
    m_start.replace(position, 2, twoDigits);
    recomputeEnd();
    return true;
}

void EatingWindow::recomputeEnd()
{
    // An unparsable start leaves the end as the service gave it.
    if (isWindowTime(m_start))
        m_end = endFor(m_start, m_length);
}
