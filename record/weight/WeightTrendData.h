#pragma once

#include "platform/ui/chart/AreaChartModel.h"

#include <QJsonObject>

// The weight trend chart from a byWeightRecord reply: `list` gives the value ticks, `data_list`
// the points {date, average_weight}. A tick or weight that is not a decimal number is left out
// (a point without a weight would otherwise drop to 0 kg). At most the first
// ReplyBounds::kTrendTicks ticks and the newest ReplyBounds::kTrendPoints points are drawn.
struct WeightTrendData final
{
    static AreaChartData fromReply(const QJsonObject &data);
};
