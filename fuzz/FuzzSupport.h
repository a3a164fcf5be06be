#pragma once

#include "core/Clock.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTimeZone>
#include <QtEndian>
#include <QtGlobal>

#include <cstddef>
#include <cstdint>
#include <ctime>

// What every target shares: a fixed clock and zone so a finding reproduces on any machine, and
// ways to turn the fuzzer's bytes into texts.
namespace fuzz {

// 2024-03-05 09:05:07 in Asia/Shanghai; the device zone is Shanghai too.
class FixedClock final : public Clock
{
public:
    QDateTime now() const override { return QDateTime::fromSecsSinceEpoch(1709600707, timeZone()); }
    qint64 monotonicMs() const override { return 1000000; }
    QTimeZone timeZone() const override
    {
        static const QTimeZone zone("Asia/Shanghai");
        return zone;
    }
};

inline void installFixedClock()
{
    // The C library's zone too; with TZ unset it also re-reads /etc/localtime on every conversion.
    qputenv("TZ", "Asia/Shanghai");
    tzset();
    static const FixedClock clock;
    Clock::setShared(&clock);
}

inline QByteArray bytes(const uint8_t *data, size_t size)
{
    return QByteArray(reinterpret_cast<const char *>(data), qsizetype(size));
}

// Text as the services send it (UTF-8), or, when the first byte is odd, raw UTF-16 so unpaired
// surrogates and other text UTF-8 cannot carry reach the readers too.
inline QString text(const QByteArray &input)
{
    if (input.isEmpty())
        return {};
    const QByteArray rest = input.mid(1);
    if (quint8(input.at(0)) & 1)
        return QString(reinterpret_cast<const QChar *>(rest.constData()), rest.size() / 2);
    return QString::fromUtf8(rest);
}

// Several texts from one input, separated by newlines (after the decoding byte).
inline QStringList texts(const QByteArray &input, int count)
{
    QStringList parts = text(input).split(QLatin1Char('\n'));
    while (parts.size() < count)
        parts.append(QString());
    return parts;
}

} // namespace fuzz
