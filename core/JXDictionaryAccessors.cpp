/*
 * Reads loosely typed JSON values as text, number, list or dictionary, with an empty default in
 * place of an error. The keyed readers look the entry up with find and pass it to textOf or
 * numberOf, or check its type themselves for lists and dictionaries. The overloads taking a
 * QJsonValue swap anything that is not an object for an empty one, so the lookup misses and the
 * ordinary default applies. The single-value readers use the same two templates, so an element of
 * a list reads exactly like an entry of a dictionary.
 */
#include "core/JXDictionaryAccessors.h"

#include <QJsonDocument>

#include <charconv>
#include <limits>
#include <optional>

namespace {
const QJsonObject &emptyObject()
{
    static const QJsonObject empty;
    return empty;
}

// The value under a key, read in place: no QJsonValue is built for it, so a text is copied once,
// straight into the answer.
std::optional<QJsonValueConstRef> find(const QJsonObject &dictionary, QAnyStringView key)
{
    // ASCII bytes mean the same in UTF-8 and Latin-1, but "é" is two bytes in UTF-8 and would be
    // looked up as two Latin-1 characters. One such byte therefore sends the whole key through a
    // conversion to QString.
    const QJsonObject::const_iterator found = key.visit([&dictionary](auto view) {
        if constexpr (std::is_same_v<decltype(view), QUtf8StringView>) {
            // Literal keys are ASCII: look them up as Latin-1 without converting.
            for (char c : view)
                if (static_cast<unsigned char>(c) >= 0x80)
                    return dictionary.constFind(view.toString());
            return dictionary.constFind(QLatin1StringView(view.data(), view.size()));
        } else {
            return dictionary.constFind(view);
        }
    });
    if (found == dictionary.constEnd())
        return std::nullopt;
    // The result refers into the dictionary, so it must be used while that dictionary is alive and
    // unchanged.
    return found.value();
}

QString numberText(const JXNumber &number)
{
    if (!number.showsFraction())
        return number.stringValue();
    // As printf("%.2f") rounds (exact ties to even: 0.125 gives 0.12), in the C locale.
    char buffer[64];
    const auto [end, error] =
        std::to_chars(buffer, buffer + sizeof buffer, number.floatValue(), std::chars_format::fixed, 2);
    // The buffer has room to spare: the largest float takes 39 digits, and sign, point and two
    // decimals bring it to 43 characters.
    if (error != std::errc())
        return QString::number(static_cast<double>(number.floatValue()), 'f', 2);
    return QString::fromLatin1(buffer, end - buffer);
}

// For a QJsonValue and for a value read in place (QJsonValueConstRef).
template <typename Value> QString textOf(const Value &value)
{
    switch (value.type()) {
    case QJsonValue::String:
        return value.toString();
    // Booleans share the number path, so their text is decided by JXNumber.
    case QJsonValue::Bool:
    case QJsonValue::Double: {
        JXNumber number;
        JXNumber::fromJsonValue(value, &number);
        return numberText(number);
    }
    case QJsonValue::Array:
        return QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact));
    case QJsonValue::Object:
        return QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
    case QJsonValue::Null:
    case QJsonValue::Undefined:
        break;
    }
    return QString(QLatin1String(""));
}

// Text that fromJsonValue does not accept is read by its leading integer, so "12.9" gives 12; what
// remains, such as null or a list, gives a default JXNumber.
template <typename Value> JXNumber numberOf(const Value &value)
{
    JXNumber number;
    if (JXNumber::fromJsonValue(value, &number))
        return number;
    if (value.isString())
        return JXNumber::fromInteger(leadingIntValue(value.toString()));
    return JXNumber();
}
} // namespace

// Takes one sign directly followed by ASCII digits; "- 5" and "+-5" both give 0.
int leadingIntValue(QStringView text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && text[i].isSpace())
        ++i;
    bool negative = false;
    if (i < n && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+'))) {
        negative = text[i] == QLatin1Char('-');
        ++i;
    }
    qint64 value = 0;
    // The cap is 2147483648, the size of the smallest int. Once value reaches it, further digits
    // are skipped, so the 64-bit sum cannot overflow however long the text is: "99999999999" stops
    // at 9999999999 and returns 2147483647.
    constexpr qint64 cap = qint64(std::numeric_limits<int>::max()) + 1;
    while (i < n && text[i] >= QLatin1Char('0') && text[i] <= QLatin1Char('9')) {
        if (value < cap)
            value = value * 10 + (text[i].unicode() - '0');
        ++i;
    }
    // Negation comes after the cap test because 2147483648 itself does not fit an int as a
    // positive number.
    if (negative)
        return value >= cap ? std::numeric_limits<int>::min() : static_cast<int>(-value);
    return value > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max() : static_cast<int>(value);
}

QString stringFromValue(const QJsonValue &value)
{
    return textOf(value);
}

JXNumber numberFromValue(const QJsonValue &value)
{
    return numberOf(value);
}

QString stringForKey(const QJsonObject &dictionary, QAnyStringView key)
{
    const std::optional<QJsonValueConstRef> value = find(dictionary, key);
    return value ? textOf(*value) : QString(QLatin1String(""));
}

// The temporary object lives until the inner call returns, so the reference that find takes into
// it stays valid.
QString stringForKey(const QJsonValue &dictionary, QAnyStringView key)
{
    return stringForKey(dictionary.isObject() ? dictionary.toObject() : emptyObject(), key);
}

JXNumber numberForKey(const QJsonObject &dictionary, QAnyStringView key)
{
    const std::optional<QJsonValueConstRef> value = find(dictionary, key);
    return value ? numberOf(*value) : JXNumber();
}

JXNumber numberForKey(const QJsonValue &dictionary, QAnyStringView key)
{
    return numberForKey(dictionary.isObject() ? dictionary.toObject() : emptyObject(), key);
}

// The entry must be a real list; a text holding "[1]" is not parsed and gives an empty list.
QJsonArray arrayForKey(const QJsonObject &dictionary, QAnyStringView key)
{
    const std::optional<QJsonValueConstRef> value = find(dictionary, key);
    return value && value->isArray() ? value->toArray() : QJsonArray();
}

QJsonArray arrayForKey(const QJsonValue &dictionary, QAnyStringView key)
{
    return arrayForKey(dictionary.isObject() ? dictionary.toObject() : emptyObject(), key);
}

// A missing level gives an empty dictionary, so nested lookups can be chained without checking
// each step.
QJsonObject dictionaryForKey(const QJsonObject &dictionary, QAnyStringView key)
{
    const std::optional<QJsonValueConstRef> value = find(dictionary, key);
    return value && value->isObject() ? value->toObject() : QJsonObject();
}

QJsonObject dictionaryForKey(const QJsonValue &dictionary, QAnyStringView key)
{
    return dictionaryForKey(dictionary.isObject() ? dictionary.toObject() : emptyObject(), key);
}
