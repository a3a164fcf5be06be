#pragma once

#include <QJsonObject>
#include <QString>

// A past fast as the data tab's last-fast card and the history list show it.
struct HistoryRow
{
    QString title;
    QString beginTime;
    QString endTime;
    QString totalTime;
    QString year;      // "yyyy-MM" of beginTime; empty when beginTime is shorter
    QString day;       // "dd" of beginTime; empty when beginTime is shorter
    QString imageName; // "history_duanshi" for type "1", else "history_jinshi"

    static HistoryRow fromDict(const QJsonObject &dict);
};
