/*
 * Copies the three totals out of the reply as text, without parsing them, and passes the same
 * object to FastingChartData, which reads the chart's arrays from it.
 */
#include "home/stats/FastingStatistics.h"

#include "core/JXDictionaryAccessors.h"
#include "home/stats/FastingChartData.h"

FastingStatistics FastingStatistics::fromData(const QJsonObject &data)
{
    FastingStatistics stats;
    stats.count = stringForKey(data, QStringLiteral("jejunitas_count"));
    stats.maximumTime = stringForKey(data, QStringLiteral("jejunitas_maximum_time"));
    stats.continuousTime = stringForKey(data, QStringLiteral("jejunitas_continuous_time"));
    stats.chart = FastingChartData::fromStats(data, QStringLiteral("h"));
    return stats;
}
