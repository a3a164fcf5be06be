#pragma once

#include "platform/ui/chart/AreaChartModel.h"

#include <QJsonObject>
#include <QString>

// The data tab's statistics reply, read once: the three totals as the service gives them ("" when
// a value is missing or empty) and the chart of fasting hours.
struct FastingStatistics
{
    QString count;          // number of fasts
    QString maximumTime;    // longest fast, hours
    QString continuousTime; // longest streak, days
    AreaChartData chart;

    static FastingStatistics fromData(const QJsonObject &data);
};
