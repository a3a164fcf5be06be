#include "core/Clock.h"

#include <QElapsedTimer>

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
