#include "core/JXNetworkingRequestManager.h"

#include "core/AppSettings.h"
#include "core/JXKeychainUtils.h"
#include "core/JXRequest.h"
#include "core/JXRequestFeedback.h"
#include "core/NSDictionaryJSONString.h"
#include "core/UserDefaults.h"
#include "core/UserIdentity.h"

namespace {
bool startsAtBoundary(const QString &url, const QString &base)
{
    if (base.isEmpty())
        return false;
    qsizetype from = 0;
    while (true) {
        const qsizetype at = url.indexOf(base, from);
        if (at < 0)
            return false;
        const qsizetype end = at + base.size();
        if (end == url.size() || url[end] == QLatin1Char('/') || url[end] == QLatin1Char('?') ||
            url[end] == QLatin1Char('#'))
            return true;
        from = at + 1;
    }
}
} // namespace

JXNetworkingRequestManager *JXNetworkingRequestManager::sharedJXNetworkingRequestManager()
{
    // Function-local statics are initialised once, also under concurrent first calls.
    static JXNetworkingRequestManager manager;
    return &manager;
}

bool JXNetworkingRequestManager::isAccountServiceUrl(const QString &url)
{
    return startsAtBoundary(url, AppSettings::accountUrl());
}

JXHeaders JXNetworkingRequestManager::headersFor(const QString &url, bool stsyemHeader)
{
    JXHeaders headers;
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
    if (stsyemHeader) {
        set("version", version);
        set("idfa", idfa);
        headers.append({UserIdentity::headerName(), UserIdentity::headerValue()});
        set("CustomOnlyKey", JXKeychainUtils::getUUIDByKeyChain());
        set("appVersion", version);
    }
    if (isAccountServiceUrl(url)) {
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

namespace {
// GET and POST through the old entry points differ only in the method: both send the parameters
// with the caller's options. The old header map is not used.
void sendOld(JXRequest request, const JXParameters &parameters, QObject *context, bool loading, bool stsyemHeader,
             JXNetworkingRequestManager::Callback success, JXNetworkingRequestManager::Callback failure)
{
    request.parameters(parameters)
        .caller(context)
        .loadingOverlay(loading)
        .commonHeaders(stsyemHeader)
        .onAnswer(std::move(success))
        .onFailure(std::move(failure))
        .send();
}
} // namespace

void JXNetworkingRequestManager::JKGet(const QString &url, const QVariantMap &header, bool loading, bool stsyemHeader,
                                       const JXParameters &parameters, QObject *context, Callback success,
                                       Callback failure)
{
    Q_UNUSED(header)
    sendOld(JXRequest::get(url), parameters, context, loading, stsyemHeader, std::move(success), std::move(failure));
}

void JXNetworkingRequestManager::JKPOST(const QString &url, const QVariantMap &header, bool loading, bool stsyemHeader,
                                        const JXParameters &parameters, QObject *context, Callback success,
                                        Callback failure)
{
    Q_UNUSED(header)
    sendOld(JXRequest::post(url), parameters, context, loading, stsyemHeader, std::move(success), std::move(failure));
}

JXHeaders JXNetworkingRequestManager::uploadHeaders()
{
    return {{"CustomOnlyKey", JXKeychainUtils::getUUIDByKeyChain().toUtf8()},
            {"appVersion", AppSettings::appVersion().toUtf8()},
            {UserIdentity::headerName(), UserIdentity::headerValue()}};
}

void JXNetworkingRequestManager::JKUpload(const QString &url, const JXUploadFile &file, QObject *context,
                                          Callback success, Callback failure)
{
    JXRequest::upload(url, file).caller(context).onAnswer(std::move(success)).onFailure(std::move(failure)).send();
}

namespace {
std::function<QWidget *()> &windowProvider()
{
    static std::function<QWidget *()> provider;
    return provider;
}

// Shows nothing: the request layer alone has no window to show on.
class SilentFeedback final : public JXRequestFeedback
{
public:
    Handle showLoading() override { return 0; }
    Handle showGif() override { return 0; }
    void hideLoading(Handle) override {}
    void showError(const QString &) override {}
};

JXRequestFeedback *&installedHud()
{
    static JXRequestFeedback *feedback = nullptr;
    return feedback;
}
} // namespace

QWidget *JXNetworkingRequestManager::window() const
{
    const auto &provider = windowProvider();
    return provider ? provider() : nullptr;
}

void JXNetworkingRequestManager::setWindowProvider(std::function<QWidget *()> provider)
{
    windowProvider() = std::move(provider);
}

JXRequestFeedback &JXRequestFeedback::hud()
{
    static SilentFeedback silent;
    JXRequestFeedback *installed = installedHud();
    return installed ? *installed : silent;
}

void JXRequestFeedback::setHud(JXRequestFeedback *feedback)
{
    installedHud() = feedback;
}

void JXNetworkingRequestManager::setFeedback(JXRequestFeedback *feedback)
{
    m_feedback = feedback;
}

JXRequestFeedback &JXNetworkingRequestManager::feedback() const
{
    return m_feedback ? *m_feedback : JXRequestFeedback::hud();
}
