#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

// Dates of the dated weight sheet: the day list and the texts it sends.
struct WeightRecordDates final
{
    // Every day from start through end ("yyyy-MM-dd", device time zone), both included; empty
    // when either does not parse or start lies after end.
    static QList<QDateTime> getDatesWithStartDate(const QString &startDate, const QString &endDate);

    // The day list of a sheet opened at `now` with a begin date "MM-dd": that day of the current
    // year through today. When that gives nothing (begin date missing, unreadable or later in the
    // year than today) the list holds today alone, so a weight can still be recorded.
    static QList<QDateTime> dayList(const QString &beginDate, const QDateTime &now);

    // The chosen day and minute as sent, "yyyy-MM-dd HH:mm:00" in the device's time zone. The year
    // is the chosen day's: a sheet saved after New Year's midnight still files the day it showed.
    static QString recordAt(const QDateTime &chosen);
};
