#include "record/weight/WeightTrendData.h"

#include "core/JXDictionaryAccessors.h"

AreaChartData WeightTrendData::fromReply(const QJsonObject &data)
{
    AreaChartData chart;
    chart.valueSuffix = QStringLiteral("kg");
    chart.lineColor = QColor(39, 206, 153);
    for (const QJsonValue &tick : arrayForKey(data, "list")) {
        double v = 0;
        if (AreaChartModel::parseNumber(stringFromValue(tick), &v))
            chart.yTicks.append(v);
    }
    for (const QJsonValue &point : arrayForKey(data, "data_list")) {
        double v = 0;
        if (!AreaChartModel::parseNumber(stringForKey(point, "average_weight"), &v))
            continue;
        chart.categories.append(stringForKey(point, "date"));
        chart.values.append(v);
    }
    return chart;
}
