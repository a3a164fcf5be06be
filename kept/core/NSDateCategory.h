#pragma once

#include <QDateTime>
#include <QString>

// Calendar-field shortcuts on dates, in the device's time zone (Clock::shared()).
struct NSDateCategory
{
    struct Components
    {
        qint64 year = 0;
        qint64 month = 0;
        qint64 day = 0;
        qint64 hour = 0;
        qint64 minute = 0;
        qint64 second = 0;
    };

    NSDateCategory() = delete;

    static Components components(const QDateTime &date);
    static qint64 currentYear();
    static qint64 currentMonth();
    static qint64 currentDay();
    static QString currentYearString();
    static QString currentMonthString(); // two digits
    static QString currentDayString();   // two digits
    // Now in the given Unicode pattern; an empty pattern means "yyyy-MM-dd".
    static QString toStringWithFormatter(const QString &formatter);
    static QDateTime dateWithJavaMillisecond(double milliseconds);
};
