/*
 * Turns the JSON of a record-info reply into the values the record tab shows. The water and step
 * texts are read at once, while the two record lists keep their raw arrays and convert an entry
 * through fromEntry only when at() asks for it.
 */
#include "record/RecordDayData.h"

#include "core/JXDictionaryAccessors.h"

namespace {
RecordImages imagesOf(const QJsonObject &record)
{
    RecordImages images;
    const QJsonArray list = arrayForKey(record, "image_info");
    // Bounded by both the three slots and the list's length. Positions are kept, not closed up:
    // [null, "a"] gives "", "a", "".
    for (qsizetype i = 0; i < qsizetype(images.size()) && i < list.size(); ++i) {
        const QJsonValue entry = list.at(i);
        if (entry.isString())
            images[size_t(i)] = entry.toString();
    }
    return images;
}

QStringList statesOf(const QJsonObject &record)
{
    const QJsonArray list = arrayForKey(record, "content_info");
    QStringList states;
    states.reserve(list.size());
    // Each entry yields one state, in reply order, with none filtered out.
    for (const QJsonValue &entry : list)
        states.append(stringFromValue(entry));
    return states;
}
} // namespace

DietRecord DietRecord::fromEntry(const QJsonValue &entry)
{
    const QJsonObject record = entry.toObject();
    return DietRecord{stringForKey(record, "created_at"), imagesOf(record)};
}

BodyRecord BodyRecord::fromEntry(const QJsonValue &entry)
{
    const QJsonObject record = entry.toObject();
    return BodyRecord{stringForKey(record, "created_at"),
                      stringForKey(record, "title"),
                      stringForKey(record, "mode_url"),
                      stringForKey(record, "content"),
                      statesOf(record),
                      imagesOf(record)};
}

RecordDayData RecordDayData::fromData(const QJsonObject &data)
{
    RecordDayData day;
    const QJsonObject water = dictionaryForKey(data, "water_list");
    day.waterDone = stringForKey(water, "finish_num");
    day.waterGoal = stringForKey(water, "water_total");
    day.stepTarget = stringForKey(dictionaryForKey(data, "step_list"), "target_bushu");
    // Only wraps the array; a day with 200 entries builds no DietRecord here.
    day.diet = RecordList<DietRecord>(arrayForKey(data, "diet_record"));
    day.body = RecordList<BodyRecord>(arrayForKey(data, "physical_record"));
    return day;
}
