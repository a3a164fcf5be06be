/*
 * Turns the service's water reply into a WaterDay and builds the requests that read or change the
 * day. A request comes back unsent, so the caller can still add its callbacks. The read fills the
 * shared slot, while adding or removing a drink lists that slot as changed.
 */
#include "core/WaterApi.h"

#include "core/JXDictionaryAccessors.h"
#include "core/ServiceClients.h"

WaterDay WaterDay::fromData(const QJsonObject &data)
{
    WaterDay day;
    day.finishNum = stringForKey(data, QStringLiteral("finish_num"));
    day.waterTotal = stringForKey(data, QStringLiteral("water_total"));
    day.volume = stringForKey(data, QStringLiteral("volume"));
    day.needNum = stringForKey(data, QStringLiteral("need_num"));
    // Trimming turns a weight made only of blanks into "", the value that stands for no weight.
    day.currentWeight = stringForKey(data, QStringLiteral("current_weight")).trimmed();
    day.history = arrayForKey(data, QStringLiteral("history_list"));
    day.data = data;
    return day;
}

JXRequest WaterApi::info()
{
    return std::move(DataClient::get(DataPaths::getWaterInfo).slot(slot));
}

JXRequest WaterApi::addCup()
{
    return std::move(DataClient::get(DataPaths::createWaterInfo).changes({slot}));
}

JXRequest WaterApi::removeDrink(const QString &id)
{
    return std::move(DataClient::get(DataPaths::delWaterInfo).parameters({{QStringLiteral("id"), id}}).changes({slot}));
}

JXRequest WaterApi::update(const JXParameters &choice)
{
    return std::move(DataClient::get(DataPaths::updateWaterInfo).parameters(choice));
}
