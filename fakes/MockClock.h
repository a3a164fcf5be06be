#pragma once

#include "core/Clock.h"

// A clock that moves only when told. Install with Clock::setShared(&clock) and uninstall (null)
// before it is destroyed; ScopedClock does both.
class MockClock final : public Clock
{
public:
    explicit MockClock(const QDateTime &start = QDateTime(QDate(2024, 3, 1), QTime(8, 0), QTimeZone("Asia/Shanghai")),
                       const QTimeZone &zone = QTimeZone("Asia/Shanghai"))
        : m_now(start.toTimeZone(zone)), m_zone(zone)
    {
    }

    QDateTime now() const override { return m_now; }
    qint64 monotonicMs() const override { return m_monotonic; }
    QTimeZone timeZone() const override { return m_zone; }

    void setNow(const QDateTime &now) { m_now = now.toTimeZone(m_zone); }
    void setTimeZone(const QTimeZone &zone)
    {
        m_zone = zone;
        m_now = m_now.toTimeZone(zone);
    }
    // Moves wall and monotonic time together.
    void advanceMs(qint64 ms)
    {
        m_now = m_now.addMSecs(ms);
        m_monotonic += ms;
    }
    void advanceSeconds(qint64 seconds) { advanceMs(seconds * 1000); }
    // The machine sleeps for a while: wall time and the monotonic clock (which counts suspended time)
    // move on at once, while nothing of the program ran, so its timers fire only after this returns.
    void suspend(qint64 ms) { advanceMs(ms); }

private:
    QDateTime m_now;
    QTimeZone m_zone;
    qint64 m_monotonic = 1'000'000;
};

// Installs a MockClock for the life of a scope.
class ScopedClock final
{
public:
    explicit ScopedClock(MockClock &clock) { Clock::setShared(&clock); }
    ~ScopedClock() { Clock::setShared(nullptr); }
    ScopedClock(const ScopedClock &) = delete;
    ScopedClock &operator=(const ScopedClock &) = delete;
};
