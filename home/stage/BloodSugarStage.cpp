/*
 * Turns the service's status object into stage values and display texts. listFromStatus() keeps
 * the order of the list, which is what makes the position from currentIndex() usable as an index
 * into it.
 */
#include "home/stage/BloodSugarStage.h"

#include "core/JXDictionaryAccessors.h"

BloodSugarStage BloodSugarStage::fromDict(const QJsonObject &dict)
{
    BloodSugarStage s;
    s.icon = stringForKey(dict, QStringLiteral("icon"));
    s.iconNon = stringForKey(dict, QStringLiteral("icon_non"));
    s.name = stringForKey(dict, QStringLiteral("name"));
    s.durationTime = stringForKey(dict, QStringLiteral("duration_time"));
    s.content = stringForKey(dict, QStringLiteral("content"));
    return s;
}

QVector<BloodSugarStage> BloodSugarStage::listFromStatus(const QJsonObject &status)
{
    QVector<BloodSugarStage> stages;
    const QJsonArray list = arrayForKey(status, QStringLiteral("icon_list"));
    // An entry that is not an object becomes an empty object and still takes a place, so later
    // stages keep their index.
    for (const QJsonValue &v : list)
        stages.append(fromDict(v.toObject()));
    return stages;
}

int BloodSugarStage::currentIndex(const QJsonObject &status, int count)
{
    // Read like any whole-number text: blank, missing or "abc" are 0.
    const int index = leadingIntValue(stringForKey(status, QStringLiteral("icon_index")));
    // With 5 stages "4" gives 4 and "5" gives -1; with none the result is -1 whatever the text.
    return (index >= 0 && index < count) ? index : -1;
}

QString BloodSugarStage::nameText() const
{
    return QStringLiteral("%1 %2").arg(name, durationTime);
}

QString BloodSugarStage::contentText() const
{
    return QStringLiteral(" ") + content;
}
