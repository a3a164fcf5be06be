#include "core/SwitchService.h"

#include "core/JXDictionaryAccessors.h"
#include "core/ServiceClients.h"
#include "core/UserDefaults.h"

namespace {
// Every launch fetches the same switches: a value already stored is not written again, as each
// write reaches the disk on the main thread while the first screen is waiting to be drawn.
void store(const QString &value, StoredKey key)
{
    UserDefaults &defaults = UserDefaults::standardUserDefaults();
    if (defaults.contains(key) && defaults.value(key) == value)
        return;
    defaults.setValue(key, value);
}

// State is stored as the service sent it; a missing value removes the key, as storing nothing would.
void storeAsReceived(const QJsonValue &value, StoredKey key)
{
    UserDefaults &defaults = UserDefaults::standardUserDefaults();
    JXNumber number;
    if (value.isString())
        store(value.toString(), key);
    else if (JXNumber::fromJsonValue(value, &number))
        store(number.stringValue(), key);
    else if (value.isUndefined() || value.isNull())
        defaults.remove(key);
    else
        store(stringFromValue(value), key);
}
} // namespace

SwitchService &SwitchService::shared()
{
    static SwitchService *service = new SwitchService; // lives for the whole run
    return *service;
}

void SwitchService::getSw()
{
    DataClient::get(DataPaths::swService)
        .caller(this)
        .slot(QStringLiteral("switches"))
        .onAccepted([this](const QJsonObject &data) {
            static const QList<QPair<StoredKey, QString>> keys = {
                {StoredKey::PaySwitch, QStringLiteral("xiansuo_login")},
                {StoredKey::ApplePaySwitch, QStringLiteral("apple_login")},
                {StoredKey::Service, QStringLiteral("service")},
                {StoredKey::OnlineService, QStringLiteral("online_service")},
                {StoredKey::ServiceInfo, QStringLiteral("service_info")},
                {StoredKey::OnlineServiceInfo, QStringLiteral("online_service_info")},
                {StoredKey::IsShowVideo, QStringLiteral("is_show_video")},
            };
            for (const auto &[key, member] : keys)
                store(stringForKey(data, member), key);
            emit switchesStored();
        })
        .send();
}

void SwitchService::getVersionState()
{
    DataClient::get(DataPaths::getVersionStat)
        .caller(this)
        .slot(QStringLiteral("versionState"))
        .onAccepted([this](const QJsonObject &data) {
            storeAsReceived(data.value(QStringLiteral("state")), StoredKey::AuditState);
            emit versionStateStored();
        })
        .send();
}
