#pragma once

#include <QString>
#include <optional>

// The eating-window texts ("yyyy-MM-dd HH:mm", device time zone) the plan detail page reads, shifts
// and sends as seconds since 1970.
class PlanTimeText final
{
public:
    PlanTimeText() = delete;

    static bool isWindowTime(const QString &text);
    // The time plus the hours, in the same format; "" when the text does not parse.
    static QString addHours(const QString &text, qint64 hours);
    // The same with minutes (a window of 8.5 hours is 510 minutes).
    static QString addMinutes(const QString &text, qint64 minutes);
    // Minutes from the first time to the second; nullopt when either does not parse.
    static std::optional<qint64> minutesBetween(const QString &from, const QString &to);
    // Seconds since 1970 as decimal text; "" when the text does not parse (never "0").
    static QString secondsText(const QString &text);
};
