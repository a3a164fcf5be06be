#pragma once

#include <QJsonValue>
#include <QString>
#include <QtGlobal>

// A number read from a reply: an exact 64-bit integer, a floating value or a boolean, kept as it
// arrived. Conversions never have undefined behaviour: fractions are truncated toward zero and
// values beyond the target range give the nearest limit.
class JXNumber final
{
public:
    enum class Kind { Integer, Double, Boolean };

    JXNumber() = default; // the integer 0
    static JXNumber fromInteger(qint64 value);
    static JXNumber fromDouble(double value);
    static JXNumber fromBool(bool value);
    // The number held by a JSON value; false when it holds none (text, null, list, object).
    static bool fromJsonValue(const QJsonValue &value, JXNumber *out);
    // The same, read in place from a dictionary or list.
    static bool fromJsonValue(QJsonValueConstRef value, JXNumber *out);

    Kind kind() const { return m_kind; }
    bool isInteger() const { return m_kind == Kind::Integer; }
    bool isDouble() const { return m_kind == Kind::Double; }
    bool isBoolean() const { return m_kind == Kind::Boolean; }

    int intValue() const;
    qint64 longLongValue() const;
    qint64 integerValue() const { return longLongValue(); }
    double doubleValue() const;
    float floatValue() const { return static_cast<float>(doubleValue()); }
    bool boolValue() const;
    // Plain rendering: digits for whole values (12.0 gives "12"), "1"/"0" for booleans, up to
    // 16 significant digits otherwise.
    QString stringValue() const;
    // Whether stringValue() has a decimal point, found without building the text.
    bool showsFraction() const;
    QJsonValue toJsonValue() const;

    // Equal when they denote the same value (1 == 1.0 == true).
    bool operator==(const JXNumber &other) const;

private:
    Kind m_kind = Kind::Integer;
    qint64 m_integer = 0;
    double m_double = 0.0;
};
