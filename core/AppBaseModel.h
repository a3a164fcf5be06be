#pragma once

#include "core/JXDictionaryAccessors.h"

class QDataStream;

// Base of the app's records read from replies. Every property is optional: a record is made
// whatever members a reply lacks. The typed getters forward to the tolerant accessors.
class AppBaseModel
{
public:
    virtual ~AppBaseModel() = default;

    static bool propertyIsOptional(QAnyStringView) { return true; }

    static QString checkNSStringValue_NSDictionary(const QJsonValue &dictionary, QAnyStringView key)
    {
        return stringForKey(dictionary, key);
    }
    static JXNumber checkNSNumberValue_NSDictionary(const QJsonValue &dictionary, QAnyStringView key)
    {
        return numberForKey(dictionary, key);
    }
    static QJsonArray checkNSArrayValue_NSDictionary(const QJsonValue &dictionary, QAnyStringView key)
    {
        return arrayForKey(dictionary, key);
    }
    static QJsonObject checkNSDictionaryValue_NSDictionary(const QJsonValue &dictionary, QAnyStringView key)
    {
        return dictionaryForKey(dictionary, key);
    }

    // Records are not archived: writing stores nothing and reading leaves the record as it is.
    void encodeWithCoder(QDataStream &) const {}
    AppBaseModel &initWithCoder(QDataStream &) { return *this; }

protected:
    AppBaseModel() = default;
    AppBaseModel(const AppBaseModel &) = default;
    AppBaseModel &operator=(const AppBaseModel &) = default;
};
