#pragma once

#include <QJsonArray>

// How many entries of a reply's lists the weight trend chart draws (lists of records, cups, moods
// and states are shown whole: their screens build views only for what is on screen).
namespace ReplyBounds {
constexpr int kTrendPoints = 366; // a year of daily weights in the trend chart
constexpr int kTrendTicks = 20;   // value ticks of the trend chart

// The first `count` entries, in reply order.
inline QJsonArray head(const QJsonArray &list, int count)
{
    if (list.size() <= count)
        return list;
    QJsonArray out;
    for (int i = 0; i < count; ++i)
        out.append(list.at(i));
    return out;
}

// The last `count` entries, in reply order (the newest end of a time series).
inline QJsonArray tail(const QJsonArray &list, int count)
{
    if (list.size() <= count)
        return list;
    QJsonArray out;
    for (qsizetype i = list.size() - count; i < list.size(); ++i)
        out.append(list.at(i));
    return out;
}
} // namespace ReplyBounds
