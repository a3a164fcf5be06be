/*
 * Keeps the start, end and length of a day's eating window consistent. setdict() loads the
 * service's values, after which a wheel pick rewrites two digits of the start and a length step
 * replaces the minutes; both then go through recomputeEnd(), so the end follows the start. Minutes
 * are the working unit, with -1 for unknown, while the length text is held separately for
 * reporting.
 */
#include "plan/detail/EatingWindow.h"

#include "core/JXDictionaryAccessors.h"
#include "plan/detail/PlanTimeText.h"

#include <QLocale>
#include <cmath>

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
    const QString given = stringForKey(dietarySetting, QStringLiteral("daily_durationtime")).trimmed();
    m_minutes = minutesOf(given);
    // A rejected length is reported as empty even when the span below still yields minutes, so the
    // two fields can differ on purpose.
    m_lengthText = m_minutes >= 0 ? given : QString();
    if (m_minutes < 0) {
        // Without a usable length the window keeps the span the service gave it.
        const std::optional<qint64> span = PlanTimeText::minutesBetween(m_start, m_end);
        // For example 10:00 to 18:00 gives 480. A zero or negative span, or one longer than a day,
        // counts as unknown.
        m_minutes = span && *span > 0 && *span <= 24 * 60 ? int(*span) : -1;
    }
}

void EatingWindow::restore(const QString &start, const QString &end, const QString &lengthText)
{
    m_start = start;
    m_end = end;
    m_lengthText = lengthText;
    // An unusable length text leaves the minutes from setdict() in place, so setdict() has to run
    // first.
    if (const int minutes = minutesOf(lengthText); minutes >= 0)
        m_minutes = minutes;
}

int EatingWindow::length() const
{
    // Rounds to the nearest hour, halves up: 510 minutes give 540 / 60 = 9, while 500 give 8.
    return m_minutes > 0 ? (m_minutes + 30) / 60 : 0;
}

QString EatingWindow::lengthLabel() const
{
    if (m_minutes < 0)
        return QStringLiteral("--小时");
    return QStringLiteral("%1小时").arg(QString::number(m_minutes / 60.0, 'g', 4));
}

bool EatingWindow::pickHour(int row)
{
    if (row < 0 || row >= Marray().size())
        return false;
    // In "yyyy-MM-dd HH:mm" the hour digits begin at offset 11 and the minute digits at 14. The
    // date is left alone, so picking an earlier hour stays on the same day.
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
    // An unknown length counts as 0 here, which makes the minus step ask for -1 hours and be
    // refused by stepTo().
    const int minutes = qMax(0, m_minutes);
    // 8.5 hours steps down to 8, 8 to 7.
    return stepTo((minutes + 59) / 60 - 1);
}

bool EatingWindow::jiabuTTON()
{
    const int minutes = qMax(0, m_minutes);
    // Division drops the part hour before adding one: 8.5 hours step up to 9, and an unknown
    // length steps to 1.
    return stepTo(minutes / 60 + 1);
}

bool EatingWindow::stepTo(int hours)
{
    if (m_kind != Kind::Adjustable || hours < 1 || hours > 23)
        return false;
    m_minutes = hours * 60;
    m_lengthText = QString::number(hours);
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

int EatingWindow::minutesOf(const QString &lengthText)
{
    bool ok = false;
    // The C locale reads "8.5" with a point whatever the user's regional settings are.
    const double hours = QLocale::c().toDouble(lengthText.trimmed(), &ok);
    if (!ok || !std::isfinite(hours) || hours < 0 || hours > 24)
        return -1;
    // Rounded rather than cut off: 8.33 hours are 499.8 minutes and become 500.
    return int(std::lround(hours * 60));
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
    // An unparsable start or an unknown length leaves the end as the service gave it.
    if (isWindowTime(m_start) && m_minutes >= 0)
        m_end = PlanTimeText::addMinutes(m_start, m_minutes);
}
