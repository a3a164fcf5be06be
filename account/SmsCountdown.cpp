/*
 * Measures a wait against a monotonic clock at each timer tick and reports the button's title and
 * state through changed.
 */
#include "account/SmsCountdown.h"

#include "core/Clock.h"

SmsCountdown::SmsCountdown(QObject *parent) : QObject(parent)
{
    m_timer.setInterval(1000);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &SmsCountdown::tick);
}

QString SmsCountdown::titleForSeconds(int seconds)
{
    return QStringLiteral("%1s").arg(seconds, 2, 10, QLatin1Char('0'));
}

void SmsCountdown::start()
{
    m_startMs = Clock::shared().monotonicMs();
    m_running = true;
    m_timer.start();
    tick();
}

void SmsCountdown::tick()
{
    if (!m_running)
        return;
    // Whole seconds, never negative: 1900 ms gives 1, so 59 are left; at 60000 ms none are left
    // and the wait ends.
    const qint64 elapsed = qMax<qint64>(0, Clock::shared().monotonicMs() - m_startMs) / 1000;
    const qint64 left = kSeconds - elapsed;
    if (left <= 0) {
        m_timer.stop();
        m_running = false;
        m_title = idleTitle();
        emit changed(m_title, true);
        return;
    }
    m_title = titleForSeconds(int(left));
    emit changed(m_title, false);
}
