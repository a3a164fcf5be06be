/*
 * Gets one identifier and hands it to those waiting for it. createUID(), retry() and askAgain()
 * lead to send(), whose reply ends in finish() or failed(); failed() starts the retry timer, which
 * leads back to retry(). m_inFlight keeps these paths from sending a second request while one
 * runs. finish() is the common exit for a new or an already stored identifier: it resets the
 * failure state, then releases the waiters. The wait timer runs apart from this and limits the
 * overlay, not the retries.
 */
#include "core/ActivationService.h"

#include "core/JXDictionaryAccessors.h"
#include "core/JXRequestFeedback.h"
#include "core/JXResponseModel.h"
#include "core/ServiceClients.h"
#include "core/SwitchService.h"
#include "core/UserIdentity.h"

#include <algorithm>

namespace {
// Only a text or a number is an identifier; anything else reads as none.
QString uidOf(const QJsonObject &data)
{
    const QJsonValue value = data.value(QStringLiteral("uid"));
    JXNumber number;
    if (value.isString())
        return value.toString().trimmed();
    // JXNumber can also hold a boolean, which must not become an identifier.
    if (JXNumber::fromJsonValue(value, &number) && !number.isBoolean())
        return number.stringValue();
    return {};
}

JXRequestFeedback &feedback()
{
    return AccountClient::feedback();
}
} // namespace

ActivationService &ActivationService::shared()
{
    static ActivationService *service = new ActivationService; // lives for the whole run
    return *service;
}

ActivationService::ActivationService()
{
    m_retryTimer.setSingleShot(true);
    m_retryTimer.setInterval(kRetryMs);
    connect(&m_retryTimer, &QTimer::timeout, this, &ActivationService::retry);
    m_waitTimer.setSingleShot(true);
    m_waitTimer.setInterval(kWaitMs);
    connect(&m_waitTimer, &QTimer::timeout, this, &ActivationService::waitExpired);
}

QString ActivationService::storedUid()
{
    return UserIdentity::uid();
}

void ActivationService::createUID()
{
    if (m_inFlight || m_retryTimer.isActive())
        return;
    send();
}

void ActivationService::retry()
{
    // This slot can also be called directly, with the pause still running; stopping the timer
    // prevents a second retry.
    m_retryTimer.stop();
    if (m_inFlight)
        return;
    // A login may have stored an identifier while we waited.
    if (const QString uid = storedUid(); !uid.isEmpty()) {
        finish(uid);
        return;
    }
    send();
}

void ActivationService::send()
{
    m_inFlight = true;
    const quint64 generation = m_generation;
    // Silent: this request retries on its own and shows only the first message of a run.
    AccountClient::get(AccountPaths::launchOnActivate)
        .caller(this)
        .silent()
        .onAnswer([this, generation](const JXResponseModel &reply) {
            // Checked before m_inFlight is cleared: after reset() that flag may belong to a newer
            // request.
            if (generation != m_generation)
                return;
            m_inFlight = false;
            const QString uid = uidOf(reply.data);
            // A 200 without an identifier is retried too, but shows no message and leaves
            // m_errorShown as it was.
            if (reply.code != 200 || uid.isEmpty()) {
                if (reply.code != 200 && !reply.msg.isEmpty() && !m_errorShown) {
                    m_errorShown = true;
                    feedback().showError(reply.msg);
                }
                failed();
                return;
            }
            // Never replace an identifier a login stored while this request ran.
            QString stored = storedUid();
            if (stored.isEmpty()) {
                UserIdentity::setUid(uid);
                stored = uid;
            }
            finish(stored);
        })
        .onFailure([this, generation](const JXResponseModel &) {
            if (generation != m_generation)
                return;
            m_inFlight = false;
            failed();
        })
        .send();
}

void ActivationService::failed()
{
    if (const QString uid = storedUid(); !uid.isEmpty()) {
        finish(uid);
        return;
    }
    // 2, 4, 8 … seconds, never more than a minute.
    const int doublings = std::min(m_failures, 5);
    ++m_failures;
    // The first failure shifts by 0 and gives 2000 ms, the fifth by 4 and gives 32000; the sixth
    // would give 64000 and is cut to 60000. Limiting the shift to 5 keeps it from overflowing
    // however long the failures go on.
    m_retryTimer.setInterval(std::min(kRetryMs << doublings, kMaxRetryMs));
    m_retryTimer.start();
}

void ActivationService::finish(const QString &uid)
{
    m_retryTimer.stop();
    m_retryTimer.setInterval(kRetryMs);
    m_failures = 0;
    m_errorShown = false;
    SwitchService::shared().getSw();
    SwitchService::shared().getVersionState();

    // Taken out before anything is called, so a handler that re-enters finish() finds an empty
    // list and no action runs twice.
    const QList<Waiter> waiters = std::exchange(m_waiters, {});
    stopWaiting();
    emit uidReady(uid);
    for (const Waiter &waiter : waiters) {
        if (waiter.context && waiter.action)
            waiter.action();
    }
}

void ActivationService::whenUidReady(QObject *context, std::function<void()> action, std::function<void()> gaveUp)
{
    // With an identifier stored, the action runs before this call returns, and the context is not
    // looked at.
    if (!storedUid().isEmpty()) {
        if (action)
            action();
        return;
    }
    m_waiters.append({context, std::move(action), std::move(gaveUp)});
    askAgain();
}

void ActivationService::askAgain()
{
    if (!storedUid().isEmpty()) {
        finish(storedUid());
        return;
    }
    if (hasWaiters())
        startWaiting();
    // Ask again now rather than after the rest of a pending pause: the user is waiting.
    if (!m_inFlight) {
        // m_failures is kept, so another failure goes on with the longer pauses.
        m_retryTimer.stop();
        send();
    }
}

bool ActivationService::hasWaiters() const
{
    return std::any_of(m_waiters.cbegin(), m_waiters.cend(),
                       [](const Waiter &waiter) { return !waiter.context.isNull(); });
}

void ActivationService::startWaiting()
{
    // Zero means no overlay: later waiters share the one shown, but each call restarts the time
    // limit.
    if (m_loadingHandle == 0)
        m_loadingHandle = feedback().showLoading();
    m_waitTimer.start();
}

void ActivationService::stopWaiting()
{
    m_waitTimer.stop();
    if (m_loadingHandle != 0)
        feedback().hideLoading(std::exchange(m_loadingHandle, 0));
}

void ActivationService::waitExpired()
{
    stopWaiting();
    // The waiters stay: their actions still run once an identifier arrives.
    m_waiters.removeIf([](const Waiter &waiter) { return waiter.context.isNull(); });
    // A copy, because gaveUp may call whenUidReady() or askAgain() and change m_waiters during the
    // loop.
    const QList<Waiter> waiters = m_waiters;
    for (const Waiter &waiter : waiters) {
        if (waiter.context && waiter.gaveUp)
            waiter.gaveUp();
    }
}

void ActivationService::reset()
{
    ++m_generation;
    m_retryTimer.stop();
    m_retryTimer.setInterval(kRetryMs);
    m_waitTimer.setInterval(kWaitMs);
    m_inFlight = false;
    m_failures = 0;
    m_errorShown = false;
    m_waiters.clear();
    stopWaiting();
}
