/*
 * Carries the older full-address calls onto JXRequest and holds the hooks through which requests
 * reach the interface. An address first picks the account or the data client; the JXRequest built
 * with it then takes the caller's options and is sent at once. The window provider and the
 * feedback are process-wide state filled in from outside, and each has a fallback, so requests
 * also run with no interface installed.
 */
#include "core/JXNetworkingRequestManager.h"

#include "core/AppSettings.h"
#include "core/JXRequest.h"
#include "core/JXRequestFeedback.h"
#include "core/ServiceClients.h"

namespace {
// Accepts an occurrence of `base` only where the address ends or goes on with '/', '?' or '#':
// with base "host/api", "host/api/x" matches and "host/api2/x" does not.
bool startsAtBoundary(const QString &url, const QString &base)
{
    // An empty base would be found at every position and so match nearly any address; refusing it
    // leaves those requests to the data client.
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
        // Steps one past the start of the failed match, not past its end, so overlapping
        // occurrences are tried too.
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

const ServiceClient &JXNetworkingRequestManager::clientFor(const QString &url)
{
    // JXRequest keeps this client's address and may use it after send() has returned, while the
    // device identifier is being settled, so the client must outlive the request.
    return isAccountServiceUrl(url) ? ServiceClient::account() : ServiceClient::data();
}

JXHeaders JXNetworkingRequestManager::headersFor(const QString &url, bool stsyemHeader)
{
    return clientFor(url).headers(stsyemHeader);
}

namespace {
// GET and POST through the old entry points differ only in the method: both send the parameters
// with the caller's options. The old header map is not used.
void sendOld(JXRequest request, const JXParameters &parameters, QObject *context, bool loading, bool stsyemHeader,
             JXNetworkingRequestManager::Callback success, JXNetworkingRequestManager::Callback failure)
{
    // No slot is set, so a later call never makes an earlier one out of date. With a null context
    // the callbacks run whatever happens to the caller.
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
    sendOld(JXRequest(JXRequest::Method::Get, &clientFor(url), url), parameters, context, loading, stsyemHeader,
            std::move(success), std::move(failure));
}

void JXNetworkingRequestManager::JKPOST(const QString &url, const QVariantMap &header, bool loading, bool stsyemHeader,
                                        const JXParameters &parameters, QObject *context, Callback success,
                                        Callback failure)
{
    Q_UNUSED(header)
    sendOld(JXRequest(JXRequest::Method::Post, &clientFor(url), url), parameters, context, loading, stsyemHeader,
            std::move(success), std::move(failure));
}

JXHeaders JXNetworkingRequestManager::uploadHeaders()
{
    return ServiceClient::data().uploadHeaders();
}

void JXNetworkingRequestManager::JKUpload(const QString &url, const JXUploadFile &file, QObject *context,
                                          Callback success, Callback failure)
{
    JXRequest request(JXRequest::Method::Upload, &clientFor(url), url);
    // Set directly because JXRequest::upload() would build a request without a client.
    request.m_file = file;
    std::move(request).caller(context).onAnswer(std::move(success)).onFailure(std::move(failure)).send();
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
    // Handle 0 means no overlay: JXRequest::send() then skips hideLoading().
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
    // Calling an empty std::function would throw, hence the test.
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
    // Not owned: a request keeps the pointer until its answer arrives, so the object must live
    // that long even after being replaced.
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
