#pragma once

#include <QDate>
#include <QList>

// One cell of the month grid: a day, or a blank before the first day (year, month and day 0).
class EBCalendarModel final
{
public:
    qint64 year = 0;
    qint64 month = 0;
    qint64 day = 0;
    bool selected = false;
    bool today = false;

    bool isBlank() const { return year == 0 || month == 0 || day == 0; }
    // Invalid for a blank.
    QDate date() const;

    // Weekday with Sunday first: 1 = Sunday … 7 = Saturday.
    static int weekday(const QDate &date);
    // The month containing `anyDay`: one blank per weekday before the first (weeks start on Sunday),
    // then every day, `today` marked.
    static QList<EBCalendarModel> monthData(const QDate &anyDay, const QDate &today);
    // Lines of seven the grid needs.
    static int lineCount(qsizetype models) { return int((models + 6) / 7); }
};
