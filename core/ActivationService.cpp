#include "core/ActivationService.h"

#include "core/AppSettings.h"
#include "core/JXDictionaryAccessors.h"
#include "core/JXNetworkingRequestManager.h"
#include "core/JXRequestFeedback.h"
#include "core/SwitchService.h"
#include "core/UserDefaults.h"

namespace {
const QString kUidKey = QStringLiteral("UID");

// Only a text or a number is an identifier; anything else reads as none.
QString uidOf(const QJsonObject &data)
{
    const QJsonValue value = data.value(QStringLiteral("uid"));
    JXNumber number;
    if (value.isString())
        return value.toString().trimmed();
    if (JXNumber::fromJsonValue(value, &number) && !number.isBoolean())
        return number.stringValue();
    return {};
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
}

QString ActivationService::storedUid()
{
    return UserDefaults::standardUserDefaults().stringForKey(kUidKey);
}

void ActivationService::createUID()
{
    if (m_inFlight || m_retryTimer.isActive())
        return;
    send();
}

void ActivationService::retry()
{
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
    JXNetworkingRequestManager::sharedJXNetworkingRequestManager()->JKGet(
        AppSettings::accountUrl() + QStringLiteral("/launch/on_activate"), {}, false, true, {}, this,
        [this, generation](const JXResponseModel &reply) {
            if (generation != m_generation)
                return;
            m_inFlight = false;
            const QString uid = uidOf(reply.data);
            if (reply.code != 200 || uid.isEmpty()) {
                failed();
                return;
            }
            // Never replace an identifier a login stored while this request ran.
            QString stored = storedUid();
            if (stored.isEmpty()) {
                UserDefaults::standardUserDefaults().setObject(uid, kUidKey);
                stored = uid;
            }
            finish(stored);
        },
        [this, generation](const JXResponseModel &) {
            if (generation != m_generation)
                return;
            m_inFlight = false;
            failed();
        });
}

void ActivationService::failed()
{
    if (const QString uid = storedUid(); !uid.isEmpty()) {
        finish(uid);
        return;
    }
    m_retryTimer.start();
}

void ActivationService::finish(const QString &uid)
{
    m_retryTimer.stop();
    SwitchService::shared().getSw();
    SwitchService::shared().getVersionState();

    const QList<Waiter> waiters = std::exchange(m_waiters, {});
    if (m_loadingHandle != 0)
        JXNetworkingRequestManager::sharedJXNetworkingRequestManager()->feedback().hideLoading(
            std::exchange(m_loadingHandle, 0));
    emit uidReady(uid);
    for (const Waiter &waiter : waiters) {
        if (waiter.context && waiter.action)
            waiter.action();
    }
}

void ActivationService::whenUidReady(QObject *context, std::function<void()> action)
{
    if (!storedUid().isEmpty()) {
        if (action)
            action();
        return;
    }
    m_waiters.append({context, std::move(action)});
    if (m_loadingHandle == 0)
        m_loadingHandle = JXNetworkingRequestManager::sharedJXNetworkingRequestManager()->feedback().showLoading();
    // Ask again now rather than after the rest of a pending pause: the user is waiting.
    if (!m_inFlight) {
        m_retryTimer.stop();
        send();
    }
}

void ActivationService::reset()
{
    ++m_generation;
    m_retryTimer.stop();
    m_inFlight = false;
    m_waiters.clear();
    if (m_loadingHandle != 0)
        JXNetworkingRequestManager::sharedJXNetworkingRequestManager()->feedback().hideLoading(
            std::exchange(m_loadingHandle, 0));
}
