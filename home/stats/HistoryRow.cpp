/*
 * Reads one fast from a reply object into display text, cutting the month and day out of the start
 * time by position without checking that it is a date.
 */
#include "home/stats/HistoryRow.h"

#include "core/JXDictionaryAccessors.h"

HistoryRow HistoryRow::fromDict(const QJsonObject &dict)
{
    HistoryRow row;
    row.title = stringForKey(dict, QStringLiteral("title"));
    row.beginTime = stringForKey(dict, QStringLiteral("begin_time"));
    row.endTime = stringForKey(dict, QStringLiteral("end_time"));
    row.totalTime = stringForKey(dict, QStringLiteral("total_time"));
    // "yyyy-MM-dd ...": read only what the text really has.
    if (row.beginTime.size() >= 7)
        row.year = row.beginTime.left(7);
    // The day is characters 8 and 9, so ten are needed: a text of 7 to 9 characters fills year but
    // leaves day empty.
    if (row.beginTime.size() >= 10)
        row.day = row.beginTime.mid(8, 2);
    row.imageName = stringForKey(dict, QStringLiteral("type")) == QLatin1String("1") ? QStringLiteral("history_duanshi")
                                                                                     : QStringLiteral("history_jinshi");
    return row;
}
