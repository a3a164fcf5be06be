#pragma once

#include <QDateTime>
#include <QTimeZone>

// Wall time, a monotonic time and the device's time zone from one replaceable source, so tests and
// the screen renderer can fix "now". Elapsed times are computed from a reference instant taken here,
// never by counting timer ticks.
class Clock
{
public:
    virtual ~Clock() = default;

    // Current wall time (in the device's time zone).
    virtual QDateTime now() const = 0;
    // Milliseconds on a clock that never jumps and keeps counting while the machine is suspended,
    // so a countdown is still right after a sleep; only differences are meaningful.
    virtual qint64 monotonicMs() const = 0;
    // The device's time zone.
    virtual QTimeZone timeZone() const = 0;

    qint64 secondsSince1970() const { return now().toSecsSinceEpoch(); }

    // The process clock: the system clock unless a test installed another. The caller keeps
    // ownership of an installed clock; pass null to return to the system clock.
    static const Clock &shared();
    static void setShared(const Clock *clock);
};

class SystemClock final : public Clock
{
public:
    QDateTime now() const override;
    qint64 monotonicMs() const override;
    QTimeZone timeZone() const override;
};
