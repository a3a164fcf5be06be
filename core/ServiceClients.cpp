/*
 * Builds requests for the two services. The typed DataClient and AccountClient unwrap a path and
 * pass it to the matching ServiceClient, which joins it to its base address and puts itself into
 * the request. The headers are made separately, from settings, stored values and the user's
 * identity at the moment they are asked for. The clients hold nothing but their service, so both
 * can be shared constants.
 */
#include "core/ServiceClients.h"

#include "core/AppSettings.h"
#include "core/JXKeychainUtils.h"
#include "core/JXNetworkingRequestManager.h"
#include "core/NSDictionaryJSONString.h"
#include "core/UserDefaults.h"
#include "core/UserIdentity.h"

#include <QJsonObject>

const ServiceClient &ServiceClient::data()
{
    // Requests keep a pointer to their client, so it has to outlive them; a static one does.
    static const ServiceClient client(Service::Data);
    return client;
}

const ServiceClient &ServiceClient::account()
{
    static const ServiceClient client(Service::Account);
    return client;
}

QString ServiceClient::baseUrl() const
{
    return m_service == Service::Account ? AppSettings::accountUrl() : AppSettings::dataUrl();
}

QString ServiceClient::url(const char *path) const
{
    // Joined as they are, with no slash put between them, so the path brings its own leading
    // slash.
    return baseUrl() + QLatin1String(path);
}

JXHeaders ServiceClient::headers(bool common) const
{
    JXHeaders headers;
    // Replaces the value of a name already in the list and keeps its place, so a name set twice is
    // sent once. Names are compared exactly, including case.
    const auto set = [&headers](const QByteArray &name, const QString &value) {
        const QByteArray bytes = JXBaseNetworking::wellFormed(value).toUtf8();
        for (auto &header : headers) {
            if (header.first == name) {
                header.second = bytes;
                return;
            }
        }
        headers.append({name, bytes});
    };
    UserDefaults &defaults = UserDefaults::standardUserDefaults();
    const QString version = AppSettings::appVersion();
    const QString idfa = defaults.value(StoredKey::Idfa);
    if (common) {
        set("version", version);
        set("idfa", idfa);
        // Appended directly, so the identity value goes out as the bytes UserIdentity returns,
        // without the wellFormed step.
        headers.append({UserIdentity::headerName(), UserIdentity::headerValue()});
        set("CustomOnlyKey", JXKeychainUtils::getUUIDByKeyChain());
        set("appVersion", version);
    }
    // Independent of common: without it an account request still carries these four fields, while
    // a data request carries none. With it, "version" is already in the list and stays first
    // instead of following "app_id".
    if (m_service == Service::Account) {
        // The object becomes one header value. QJsonObject sorts its keys, so they are written as
        // idfa, imei, mac, oaid whatever the order here, and dictionaryToJson leaves no line feed
        // that would break the header.
        const QJsonObject param{{QStringLiteral("mac"), QString()},
                                {QStringLiteral("oaid"), QString()},
                                {QStringLiteral("imei"), QString()},
                                {QStringLiteral("idfa"), idfa}};
        set("param", dictionaryToJson(param));
        set("app_id", AppSettings::accountAppId());
        set("version", version);
        set("os", QStringLiteral("2"));
    }
    return headers;
}

JXHeaders ServiceClient::uploadHeaders() const
{
    // The same list for either service: param, app_id and os are not part of an upload, even on
    // the account service.
    return {{"CustomOnlyKey", JXKeychainUtils::getUUIDByKeyChain().toUtf8()},
            {"appVersion", AppSettings::appVersion().toUtf8()},
            {UserIdentity::headerName(), UserIdentity::headerValue()}};
}

JXRequestFeedback &ServiceClient::feedback() const
{
    // Both services ask the one shared manager, so the result does not depend on m_service.
    return JXNetworkingRequestManager::sharedJXNetworkingRequestManager()->feedback();
}

JXRequest ServiceClient::get(const char *path) const
{
    return JXRequest(JXRequest::Method::Get, this, url(path));
}

JXRequest ServiceClient::post(const char *path) const
{
    return JXRequest(JXRequest::Method::Post, this, url(path));
}

JXRequest ServiceClient::upload(const char *path, const JXUploadFile &file) const
{
    JXRequest request(JXRequest::Method::Upload, this, url(path));
    // Set before the request is handed out, so the caller's chain starts with the file in place.
    request.m_file = file;
    return request;
}

QString DataClient::url(DataPath path)
{
    return ServiceClient::data().url(path.path);
}

JXRequest DataClient::get(DataPath path)
{
    return ServiceClient::data().get(path.path);
}

JXRequest DataClient::post(DataPath path)
{
    return ServiceClient::data().post(path.path);
}

JXRequest DataClient::upload(DataPath path, const JXUploadFile &file)
{
    return ServiceClient::data().upload(path.path, file);
}

JXRequestFeedback &DataClient::feedback()
{
    return ServiceClient::data().feedback();
}

JXRequestFeedback &AccountClient::feedback()
{
    return ServiceClient::account().feedback();
}

QString AccountClient::url(AccountPath path)
{
    return ServiceClient::account().url(path.path);
}

JXRequest AccountClient::get(AccountPath path)
{
    return ServiceClient::account().get(path.path);
}

JXRequest AccountClient::post(AccountPath path)
{
    return ServiceClient::account().post(path.path);
}
