#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QVariantMap>

// JSON text of and from dictionaries.

// Compact JSON: the indented JSON with every space and line feed removed, also inside keys and
// texts ("a b" becomes "ab"); line breaks inside texts stay escaped. "{}" when the dictionary
// holds something JSON cannot carry.
QString dictionaryToJson(const QJsonObject &dictionary);
QString dictionaryToJson(const QVariantMap &dictionary);

// The parsed value (an object or a list) of a JSON text; Undefined for an empty or blank text and
// for a parse error. Line breaks are removed before parsing.
QJsonValue dictionaryWithJsonString(const QString &json);

// Whether a value is a text, a truth value or a number of a type JSON writes as it is (not a
// single-precision number); an infinite or NaN number counts too.
bool isTextOrNumber(const QVariant &value);

// The text without line-break characters (LF, CR, NEL, LS, PS); spaces and tabs stay.
QString ReplacingNewLineAndWhitespaceCharactersFromJson(const QString &json);
