/*
 * Picks one of three plan levels by index and turns the level reply's nested JSON into the texts
 * shown for it.
 */
#include "plan/onboarding/LeadLevels.h"

#include "core/JXDictionaryAccessors.h"

QString LeadLevels::levelKey(int index)
{
    switch (index) {
    case kSimple:
        return QStringLiteral("simple");
    case kNormal:
        return QStringLiteral("normal");
    default:
        return QStringLiteral("challenge");
    }
}

QString LeadLevels::weeksKey(int index)
{
    return levelKey(index) + QStringLiteral("_time");
}

QString LeadLevels::description(int index)
{
    switch (index) {
    case kSimple:
        return QStringLiteral("即将迈出第一步对于多数人,简单方案最容易实现！");
    case kNormal:
        return QStringLiteral("根据我们的推荐，这个级别的计划,是获得可持续成功的最佳计划!");
    default:
        return QStringLiteral("最有挑战性的计划，如果没有断食经验，建议先从正常模式尝试!!");
    }
}

// The level's key serves twice: index 1 reads the object "normal" and, inside it, the weeks under
// "normal_time".
LeadLevel LeadLevels::read(const QJsonObject &data, int index)
{
    const QJsonObject level = dictionaryForKey(data, levelKey(index));
    return {stringForKey(level, weeksKey(index)), stringForKey(level, QStringLiteral("content")),
            stringForKey(level, QStringLiteral("end_date"))};
}

// The suffix is added unconditionally, so a level without weeks reads just "周完成".
QString LeadLevels::weeksText(const LeadLevel &level)
{
    return level.weeks + QStringLiteral("周完成");
}
