/*
 * Turns a parsed reply into a record whose data is an object in every case, so readers need not
 * check its shape.
 */
#include "core/JXResponseModel.h"

JXResponseModel JXResponseModel::initWithDict(const QJsonValue &reply)
{
    const QJsonObject object = reply.isObject() ? reply.toObject() : QJsonObject();
    JXResponseModel model;
    model.msg = stringForKey(object, QStringLiteral("message"));
    model.code = numberForKey(object, QStringLiteral("code")).longLongValue();
    // A missing key and a present null differ: the first gives {}, the second {"value": null}; a
    // plain 7 gives {"value": 7}.
    const auto found = object.constFind(QLatin1String("data"));
    if (found == object.constEnd())
        model.data = QJsonObject();
    else if (found->isObject())
        model.data = found->toObject();
    else
        model.data = QJsonObject{{QStringLiteral("value"), found.value()}};
    model.hasData = true;
    return model;
}
