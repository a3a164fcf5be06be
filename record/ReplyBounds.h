#pragma once

#include <QJsonArray>

// How many entries of a reply's lists the record and weight screens show: what a person can have
// in a day or on one history page. Replies can hold any number; one widget or chart point per
// entry beyond these would only stall the screen.
namespace ReplyBounds {
constexpr int kDayRecords = 20;    // diet or body-state records of one day on the record tab
constexpr int kRecordStates = 20;  // body states named in one record
constexpr int kWaterEntries = 100; // cups logged in one day on the water page
constexpr int kMoods = 20;         // moods offered on the body-state page (four lines of five)
constexpr int kBodyStates = 30;    // body states offered on the body-state page
constexpr int kTrendPoints = 366;  // a year of daily weights in the trend chart
constexpr int kTrendTicks = 20;    // value ticks of the trend chart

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
