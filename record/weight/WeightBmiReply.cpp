#include "record/weight/WeightBmiReply.h"

#include "core/JXDictionaryAccessors.h"

QString WeightBmiReply::beginDate(const QJsonObject &data)
{
    const QJsonValue value = data.value(QLatin1String("begin_date"));
    return value.isString() ? value.toString() : QString();
}

QString WeightBmiReply::height(const QJsonObject &data)
{
    const QString sent = stringForKey(data, "height").trimmed();
    return sent.isEmpty() ? QStringLiteral("180") : sent;
}
