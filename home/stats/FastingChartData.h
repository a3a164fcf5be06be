#pragma once

#include "platform/ui/chart/AreaChartModel.h"

#include <QJsonObject>

// The chart of fasting hours built from a statistics reply: `x_list` {dat, sum} gives the
// categories and values, `y_list` the value ticks.
struct FastingChartData
{
    static AreaChartData fromStats(const QJsonObject &data, const QString &suffix = QStringLiteral("h"));
};
