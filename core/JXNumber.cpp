#include "core/JXNumber.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace {
qint64 clampToInt64(double value)
{
    if (std::isnan(value))
        return 0;
    // 2^63 is exactly representable; anything at or above it is out of range.
    constexpr double limit = 9223372036854775808.0;
    if (value >= limit)
        return std::numeric_limits<qint64>::max();
    if (value < -limit)
        return std::numeric_limits<qint64>::min();
    return static_cast<qint64>(value); // truncates toward zero
}

// stringValue() prints these as integers.
bool isSmallWhole(double value)
{
    return std::isfinite(value) && value == std::trunc(value) && std::fabs(value) < 1e15;
}

// For QJsonValue and for QJsonValueConstRef, which reads in place.
template <typename Value> bool numberOf(const Value &value, JXNumber *out)
{
    if (value.isBool()) {
        *out = JXNumber::fromBool(value.toBool());
        return true;
    }
    if (!value.isDouble())
        return false;
    // Integers parsed from JSON are held exactly; toInteger answers the default only for values
    // that are not whole numbers in range, so two different defaults tell the cases apart.
    const qint64 a = value.toInteger(0);
    const qint64 b = value.toInteger(1);
    if (a == b)
        *out = JXNumber::fromInteger(a);
    else
        *out = JXNumber::fromDouble(value.toDouble());
    return true;
}
} // namespace

JXNumber JXNumber::fromInteger(qint64 value)
{
    JXNumber number;
    number.m_kind = Kind::Integer;
    number.m_integer = value;
    return number;
}

JXNumber JXNumber::fromDouble(double value)
{
    JXNumber number;
    number.m_kind = Kind::Double;
    number.m_double = value;
    return number;
}

JXNumber JXNumber::fromBool(bool value)
{
    JXNumber number;
    number.m_kind = Kind::Boolean;
    number.m_integer = value ? 1 : 0;
    return number;
}

bool JXNumber::fromJsonValue(const QJsonValue &value, JXNumber *out)
{
    return numberOf(value, out);
}

bool JXNumber::fromJsonValue(QJsonValueConstRef value, JXNumber *out)
{
    return numberOf(value, out);
}

int JXNumber::intValue() const
{
    const qint64 wide = longLongValue();
    if (wide > std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    if (wide < std::numeric_limits<int>::min())
        return std::numeric_limits<int>::min();
    return static_cast<int>(wide);
}

qint64 JXNumber::longLongValue() const
{
    return m_kind == Kind::Double ? clampToInt64(m_double) : m_integer;
}

double JXNumber::doubleValue() const
{
    return m_kind == Kind::Double ? m_double : static_cast<double>(m_integer);
}

bool JXNumber::boolValue() const
{
    return m_kind == Kind::Double ? m_double != 0.0 : m_integer != 0;
}

QString JXNumber::stringValue() const
{
    if (m_kind != Kind::Double)
        return QString::number(m_integer);
    if (isSmallWhole(m_double))
        return QString::number(static_cast<qint64>(m_double));
    return QString::number(m_double, 'g', 16);
}

bool JXNumber::showsFraction() const
{
    if (m_kind != Kind::Double || !std::isfinite(m_double) || isSmallWhole(m_double))
        return false;
    // Between 1e-4 and 1e15 the text is fixed-point with 15 - X decimals (X the decimal exponent),
    // so a value farther from a whole number than half the last decimal keeps one; |value| * 1e-14
    // is well above that half (5 * 10^(X - 16)). Values closer to a whole number are counted below.
    const double magnitude = std::fabs(m_double);
    if (magnitude >= 1e-4 && magnitude < 1e15 && std::fabs(m_double - std::round(m_double)) >= magnitude * 1e-14)
        return true;
    // The 16 significant digits of stringValue(), in a stack buffer: both round correctly, so the
    // point (or its absence after trailing zeros go, as in 1.0000000000000002) lands alike.
    char text[32];
    const std::to_chars_result written =
        std::to_chars(text, text + sizeof text, m_double, std::chars_format::general, 16);
    if (written.ec != std::errc())
        return stringValue().contains(QLatin1Char('.'));
    return std::find(text, written.ptr, '.') != written.ptr;
}

QJsonValue JXNumber::toJsonValue() const
{
    switch (m_kind) {
    case Kind::Boolean:
        return QJsonValue(m_integer != 0);
    case Kind::Integer:
        return QJsonValue(m_integer);
    case Kind::Double:
        break;
    }
    return QJsonValue(m_double);
}

bool JXNumber::operator==(const JXNumber &other) const
{
    if (m_kind != Kind::Double && other.m_kind != Kind::Double)
        return m_integer == other.m_integer;
    return doubleValue() == other.doubleValue();
}
