/*
 * Builds the chart from a statistics reply in two passes: first the value ticks, then the points.
 * An unreadable number is dropped from the ticks but kept as 0 among the points.
 */
#include "home/stats/FastingChartData.h"

#include "core/JXDictionaryAccessors.h"
#include "platform/ui/Theme.h"

AreaChartData FastingChartData::fromStats(const QJsonObject &data, const QString &suffix)
{
    AreaChartData chart;
    chart.valueSuffix = suffix;
    chart.lineColor = Theme::color(Theme::Colour::Brand);
    for (const QJsonValue &tick : arrayForKey(data, QStringLiteral("y_list"))) {
        double value = 0;
        // A tick that is not a number is left out rather than drawn at 0.
        if (AreaChartModel::parseNumber(stringFromValue(tick), &value))
            chart.yTicks.append(value);
    }
    for (const QJsonValue &item : arrayForKey(data, QStringLiteral("x_list"))) {
        const QJsonObject point = item.toObject();
        const QJsonValue sum = point.value(QStringLiteral("sum"));
        double value = 0;
        // The sum may come as a number or as text. An unreadable one still adds a 0, so that
        // categories and values stay the same length and match by index.
        if (sum.isDouble())
            value = sum.toDouble();
        else if (!AreaChartModel::parseNumber(stringFromValue(sum), &value))
            value = 0;
        chart.categories.append(stringForKey(point, QStringLiteral("dat")));
        chart.values.append(value);
    }
    return chart;
}
