/*
 * Keeps the times of recent taps and works out expiry when asked, without a timer.
 */
#include "account/DiagnosticTapCounter.h"

#include "core/Clock.h"

void DiagnosticTapCounter::dropExpired(qint64 nowMs)
{
    // The latest reset that has fired by now clears every tap made before it.
    qint64 lastReset = -1;
    // Taps at 0 and 4000 seen at 10000 give a last reset of 10000, which removes both.
    for (qint64 t : std::as_const(m_taps)) {
        if (t + kResetMs <= nowMs)
            lastReset = qMax(lastReset, t + kResetMs);
    }
    if (lastReset < 0)
        return;
    m_taps.removeIf([lastReset](qint64 t) { return t <= lastReset; });
}

int DiagnosticTapCounter::tap()
{
    const qint64 now = Clock::shared().monotonicMs();
    dropExpired(now);
    m_taps.append(now);
    return int(m_taps.size());
}

int DiagnosticTapCounter::count() const
{
    auto copy = *this;
    // Expiry runs on a copy, so asking changes nothing.
    copy.dropExpired(Clock::shared().monotonicMs());
    return int(copy.m_taps.size());
}
