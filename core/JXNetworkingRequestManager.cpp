#include "core/JXNetworkingRequestManager.h"

#include "core/AppSettings.h"
#include "core/JXKeychainUtils.h"
#include "core/JXRequest.h"
#include "core/JXRequestFeedback.h"
#include "core/NSDictionaryJSONString.h"
#include "core/UserDefaults.h"
#include "core/UserIdentity.h"

#include <QPointer>

namespace {
// Whether the context (if any) is still there.
struct Guard
{
    explicit Guard(QObject *context) : object(context), guarded(context != nullptr) {}
    bool alive() const { return !guarded || !object.isNull(); }
    QPointer<QObject> object;
    bool guarded;
};

using Callback = JXNetworkingRequestManager::Callback;

// A parsed answer: hide this call's own overlay, then (while the caller is still there) show the
// message of a refused answer when asked to and hand over the record.
auto answerHandler(JXRequestFeedback::Handle overlay, Guard guard, bool showErrors, Callback success)
{
    return [overlay, guard, showErrors, success = std::move(success)](const QJsonValue &value) {
        JXRequestFeedback &feedback = JXNetworkingRequestManager::sharedJXNetworkingRequestManager()->feedback();
        const JXResponseModel model = JXResponseModel::initWithDict(value);
        if (overlay)
            feedback.hideLoading(overlay);
        if (!guard.alive())
            return;
        if (showErrors && model.code != 200 && !model.msg.isEmpty())
            feedback.showError(model.msg);
        if (success)
            success(model);
    };
}

// A transport failure: hide this call's own overlay, then hand a caller that is still there a
// record holding only the failure's code.
auto failureHandler(JXRequestFeedback::Handle overlay, Guard guard, Callback failure)
{
    return [overlay, guard, failure = std::move(failure)](qint64 code, const QString &) {
        if (overlay)
            JXNetworkingRequestManager::sharedJXNetworkingRequestManager()->feedback().hideLoading(overlay);
        if (!guard.alive() || !failure)
            return;
        JXResponseModel model;
        model.code = code;
        failure(model);
    };
}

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

void JXNetworkingRequestManager::JKGet(const QString &url, const QVariantMap &header, bool loading, bool stsyemHeader,
                                       const JXParameters &parameters, QObject *context, Callback success,
                                       Callback failure)
{
    Q_UNUSED(header)
    JXRequest::get(url)
        .parameters(parameters)
        .caller(context)
        .loadingOverlay(loading)
        .commonHeaders(stsyemHeader)
        .onAnswer(std::move(success))
        .onFailure(std::move(failure))
        .send();
}

void JXNetworkingRequestManager::JKPOST(const QString &url, const QVariantMap &header, bool loading, bool stsyemHeader,
                                        const JXParameters &parameters, QObject *context, Callback success,
                                        Callback failure)
{
    Q_UNUSED(header)
    JXRequest::post(url)
        .parameters(parameters)
        .caller(context)
        .loadingOverlay(loading)
        .commonHeaders(stsyemHeader)
        .onAnswer(std::move(success))
        .onFailure(std::move(failure))
        .send();
}

void JXNetworkingRequestManager::GET(const QString &url, bool loading, const JXParameters &parameters, QObject *context,
                                     Callback success, std::function<void(const QJsonValue &)> rawSuccess,
                                     Callback failure)
{
    const JXRequestFeedback::Handle overlay = loading ? feedback().showGif() : 0;
    const Guard guard(context);
    std::function<void(const QJsonValue &)> onAnswer = answerHandler(overlay, guard, true, std::move(success));
    // The outside place-suggestion service answers in its own shape: hand it over as parsed.
    if (url.contains(QLatin1String("/place_abroad/v1/suggestion"))) {
        onAnswer = [this, overlay, guard, rawSuccess](const QJsonValue &value) {
            if (overlay)
                feedback().hideLoading(overlay);
            if (guard.alive() && rawSuccess)
                rawSuccess(value);
        };
    }
    JXBaseNetworking::GET(url, publicParameters(parameters), std::move(onAnswer),
                          failureHandler(overlay, guard, std::move(failure)));
}

void JXNetworkingRequestManager::POST(const QString &url, bool loading, const JXParameters &parameters,
                                      QObject *context, Callback success, Callback failure)
{
    const JXRequestFeedback::Handle overlay = loading ? feedback().showGif() : 0;
    const Guard guard(context);
    JXBaseNetworking::POST(url, publicParameters(parameters), answerHandler(overlay, guard, true, std::move(success)),
                           failureHandler(overlay, guard, std::move(failure)));
}

void JXNetworkingRequestManager::uploadFile(const QString &url, const QByteArray &fileData,
                                            const JXParameters &parameters, QObject *context, Callback success,
                                            Callback failure)
{
    const Guard guard(context);
    JXBaseNetworking::upload(
        url, fileData, parameters,
        [guard, success](const QJsonValue &value) {
            if (!guard.alive())
                return;
            const QJsonValue code = value.toObject().value(QLatin1String("code"));
            if (code.isNull() || code.isUndefined())
                return;
            const qint64 number = numberFromValue(code).longLongValue();
            if (number == -2 || number == -3)
                return;
            if (success)
                success(JXResponseModel::initWithDict(value));
        },
        failureHandler(0, guard, std::move(failure)));
}

void JXNetworkingRequestManager::download(const QString &url,
                                          std::function<void(const QString &, qint64)> completionHandler)
{
    JXBaseNetworking::download(url, std::move(completionHandler));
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
