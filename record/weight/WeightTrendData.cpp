/*
 * Turns a trend reply into chart data, walking the ticks and the points separately and parsing
 * each number before it is stored.
 */
#include "record/weight/WeightTrendData.h"

#include "core/JXDictionaryAccessors.h"
#include "platform/ui/Theme.h"
#include "record/ReplyBounds.h"

AreaChartData WeightTrendData::fromReply(const QJsonObject &data)
{
    AreaChartData chart;
    chart.valueSuffix = QStringLiteral("kg");
    chart.lineColor = Theme::color(Theme::Colour::Brand);
    for (const QJsonValue &tick : ReplyBounds::head(arrayForKey(data, "list"), ReplyBounds::kTrendTicks)) {
        double v = 0;
        if (AreaChartModel::parseNumber(stringFromValue(tick), &v))
            chart.yTicks.append(v);
    }
    for (const QJsonValue &point : ReplyBounds::tail(arrayForKey(data, "data_list"), ReplyBounds::kTrendPoints)) {
        double v = 0;
        if (!AreaChartModel::parseNumber(stringForKey(point, "average_weight"), &v))
            continue;
        // Label and value are appended together after the parse succeeds, so both lists stay
        // equally long and share their indexes.
        chart.categories.append(stringForKey(point, "date"));
        chart.values.append(v);
    }
    return chart;
}
