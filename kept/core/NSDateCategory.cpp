/*
 * Splits dates into calendar fields and formats the current moment. Time and zone both come from
 * Clock::shared(), so the results follow that clock instead of the system calls. The current-field
 * methods each read the clock anew, so separate calls around midnight can belong to different
 * days.
 */
#include "kept/core/NSDateCategory.h"

#include "core/Clock.h"
#include "core/JXDateUtils.h"

#include <cmath>

NSDateCategory::Components NSDateCategory::components(const QDateTime &date)
{
    Components parts;
    // An invalid date gives all zeros, and no valid date has month 0 or day 0.
    if (!date.isValid())
        return parts;
    // Fields depend on the zone: 23:30 UTC on 31 January is 1 February at UTC+8.
    const QDateTime local = date.toTimeZone(Clock::shared().timeZone());
    parts.year = local.date().year();
    parts.month = local.date().month();
    parts.day = local.date().day();
    parts.hour = local.time().hour();
    parts.minute = local.time().minute();
    parts.second = local.time().second();
    return parts;
}

qint64 NSDateCategory::currentYear()
{
    return components(Clock::shared().now()).year;
}

qint64 NSDateCategory::currentMonth()
{
    return components(Clock::shared().now()).month;
}

qint64 NSDateCategory::currentDay()
{
    return components(Clock::shared().now()).day;
}

QString NSDateCategory::currentYearString()
{
    return QString::number(currentYear());
}

QString NSDateCategory::currentMonthString()
{
    // Pads with zeros to width 2, so 3 becomes "03".
    return QStringLiteral("%1").arg(currentMonth(), 2, 10, QLatin1Char('0'));
}

QString NSDateCategory::currentDayString()
{
    return QStringLiteral("%1").arg(currentDay(), 2, 10, QLatin1Char('0'));
}

QString NSDateCategory::toStringWithFormatter(const QString &formatter)
{
    const QString pattern = formatter.isEmpty() ? QStringLiteral("yyyy-MM-dd") : formatter;
    return JXDateUtils::formatDate(Clock::shared().now(), pattern, Clock::shared().timeZone());
}

QDateTime NSDateCategory::dateWithJavaMillisecond(double milliseconds)
{
    // NaN, infinities and huge values are refused before the cast, which is undefined outside the
    // qint64 range.
    if (!std::isfinite(milliseconds) || std::fabs(milliseconds) > 1e17)
        return QDateTime();
    return QDateTime::fromMSecsSinceEpoch(qint64(milliseconds), Clock::shared().timeZone());
}
