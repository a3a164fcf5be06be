/*
 * Converts dictionaries to compact JSON text and back. On the way out a variant map is first
 * checked value by value, down through nested maps and lists, and only then handed to the
 * QJsonObject overload, which does the writing. On the way in the text loses its line breaks
 * before it is parsed, and an Undefined result tells a failure from an empty object.
 */
#include "core/NSDictionaryJSONString.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>

#include <cmath>

bool isTextOrNumber(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::QString:
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
        return true;
    default:
        return false;
    }
}

namespace {
bool representable(const QVariant &value)
{
    // This has to come before isTextOrNumber, which accepts a Double by its type alone and would
    // let NaN or infinity through; JSON has no number for either.
    if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float)
        return std::isfinite(value.toDouble());
    if (isTextOrNumber(value))
        return true;
    switch (value.typeId()) {
    case QMetaType::UnknownType:
    case QMetaType::Nullptr:
    case QMetaType::QJsonValue:
    case QMetaType::QJsonObject:
    case QMetaType::QJsonArray:
        return true;
    case QMetaType::QVariantMap: {
        const QVariantMap map = value.toMap();
        // One unfit value at any depth rejects the whole map, so a caller gets "{}" and never a
        // partly filled object.
        for (const QVariant &item : map)
            if (!representable(item))
                return false;
        return true;
    }
    case QMetaType::QVariantList: {
        const QVariantList list = value.toList();
        for (const QVariant &item : list)
            if (!representable(item))
                return false;
        return true;
    }
    case QMetaType::QStringList:
        return true;
    default:
        return false; // dates, images, ...: JSON has no such value
    }
}
} // namespace

QString dictionaryToJson(const QJsonObject &dictionary)
{
    QByteArray pretty = QJsonDocument(dictionary).toJson(QJsonDocument::Indented);
    // A line feed inside a text is already written as a backslash and an n here, so only layout
    // breaks go, but spaces go everywhere: {"a b": 1} ends as {"ab":1}.
    pretty.removeIf([](char c) { return c == ' ' || c == '\n'; });
    return QString::fromUtf8(pretty);
}

QString dictionaryToJson(const QVariantMap &dictionary)
{
    for (const QVariant &value : dictionary)
        if (!representable(value))
            return QStringLiteral("{}");
    return dictionaryToJson(QJsonObject::fromVariantMap(dictionary));
}

QString ReplacingNewLineAndWhitespaceCharactersFromJson(const QString &json)
{
    QString out = json;
    out.removeIf([](QChar c) {
        const char16_t u = c.unicode();
        // Vertical tab and form feed go too. Nothing takes the place of a removed character, so a
        // text broken between "a" and "b" reads "ab".
        return u == u'\n' || u == u'\r' || u == 0x0085 || u == 0x2028 || u == 0x2029 || u == 0x000B || u == 0x000C;
    });
    return out;
}

QJsonValue dictionaryWithJsonString(const QString &json)
{
    if (json.trimmed().isEmpty())
        return QJsonValue(QJsonValue::Undefined);
    QJsonParseError error{};
    const QJsonDocument doc =
        QJsonDocument::fromJson(ReplacingNewLineAndWhitespaceCharactersFromJson(json).toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || doc.isNull())
        return QJsonValue(QJsonValue::Undefined);
    if (doc.isArray())
        return doc.array();
    return doc.object();
}
