/*
 * Builds the day list and the time text for dated weights, with dates read, stepped and written in
 * the shared clock's zone. dayList completes a month and day with the current year and hands the
 * range to getDatesWithStartDate, whose empty result is its signal to fall back to today.
 */
#include "record/weight/WeightRecordDates.h"

#include "core/Clock.h"
#include "core/JXDateUtils.h"

QList<QDateTime> WeightRecordDates::getDatesWithStartDate(const QString &startDate, const QString &endDate)
{
    const QTimeZone zone = Clock::shared().timeZone();
    const QString pattern = QStringLiteral("yyyy-MM-dd");
    const QDateTime start = JXDateUtils::parseDate(startDate, pattern, zone);
    const QDateTime end = JXDateUtils::parseDate(endDate, pattern, zone);
    QList<QDateTime> dates;
    if (!start.isValid() || !end.isValid() || start > end)
        return dates;
    // Step by calendar day, not by 24 hours, so a daylight-saving change never skips or repeats a day.
    for (QDate day = start.date(); day <= end.date(); day = day.addDays(1))
        dates.append(QDateTime(day, QTime(0, 0), zone));
    return dates;
}

QList<QDateTime> WeightRecordDates::dayList(const QString &beginDate, const QDateTime &now)
{
    const QTimeZone zone = Clock::shared().timeZone();
    const QDateTime local = now.toTimeZone(zone);
    const QString year = JXDateUtils::formatDate(local, QStringLiteral("yyyy"), zone);
    const QString today = JXDateUtils::formatDate(local, QStringLiteral("yyyy-MM-dd"), zone);
    QList<QDateTime> days;
    // On 2 March of a leap year "02-28" gives four days, while "12-30" starts after today and
    // gives none.
    if (!beginDate.trimmed().isEmpty())
        days = getDatesWithStartDate(year + QLatin1Char('-') + beginDate.trimmed(), today);
    if (days.isEmpty())
        days.append(QDateTime(local.date(), QTime(0, 0), zone));
    return days;
}

QString WeightRecordDates::recordAt(const QDateTime &chosen)
{
    const QTimeZone zone = Clock::shared().timeZone();
    // Seconds are cut, not rounded: 08:15:42 becomes 08:15:00.
    return JXDateUtils::formatDate(chosen.toTimeZone(zone), QStringLiteral("yyyy-MM-dd HH:mm"), zone) +
           QStringLiteral(":00");
}
