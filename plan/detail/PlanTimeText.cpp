#include "plan/detail/PlanTimeText.h"

#include <QDateTime>

namespace {

const QString kFormat = QStringLiteral("yyyy-MM-dd HH:mm");

QDateTime parse(const QString &text)
{
    if (text.size() != kFormat.size())
        return {};
    return QDateTime::fromString(text, kFormat);
}

} // namespace

bool PlanTimeText::isWindowTime(const QString &text)
{
    return parse(text).isValid();
}

QString PlanTimeText::addHours(const QString &text, qint64 hours)
{
    const QDateTime start = parse(text);
    if (!start.isValid())
        return {};
    return start.addSecs(hours * 3600).toString(kFormat);
}

QString PlanTimeText::secondsText(const QString &text)
{
    const QDateTime time = parse(text);
    if (!time.isValid())
        return {};
    return QString::number(time.toSecsSinceEpoch());
}
