/*
 * Hands out one process-wide clock, a replaceable pointer falling back to a system clock built on
 * first use.
 */
#include "core/Clock.h"

#include <QElapsedTimer>

#if defined(Q_OS_LINUX)
#include <time.h>
#endif

namespace {
const Clock *g_installed = nullptr;
}

const Clock &Clock::shared()
{
    static const SystemClock system;
    return g_installed ? *g_installed : system;
}

void Clock::setShared(const Clock *clock)
{
    g_installed = clock;
}

QDateTime SystemClock::now() const
{
    return QDateTime::currentDateTime();
}

qint64 SystemClock::monotonicMs() const
{
#if defined(Q_OS_LINUX) && defined(CLOCK_BOOTTIME)
    // The monotonic clock QElapsedTimer reads stops during a suspend; the boot clock does not.
    timespec ts{};
    // Fractions of a millisecond are dropped: 2 s and 5,999,999 ns give 2005.
    if (clock_gettime(CLOCK_BOOTTIME, &ts) == 0)
        return qint64(ts.tv_sec) * 1000 + ts.tv_nsec / 1'000'000;
#endif
    // Reached without a boot clock or when its call fails; the first such call starts the timer,
    // so values count from there.
    static const QElapsedTimer started = [] {
        QElapsedTimer timer;
        timer.start();
        return timer;
    }();
    return started.elapsed();
}

QTimeZone SystemClock::timeZone() const
{
    return QTimeZone::systemTimeZone();
}
