/*
 * Remembers the registered ID and link, then uses them to decide which incoming URLs are its own.
 * Both URL handlers share responseFromQuery() and return false before registration, so
 * registerApp() has to come first.
 */
#include "platform/services/WeChatStandIn.h"

#include <QUrlQuery>

bool WeChatStandIn::registerApp(const QString &appID, const QString &universalLink)
{
    m_appID = appID;
    m_universalLink = universalLink;
    return true;
}

void WeChatStandIn::sendAuthReq(const QString &, const QString &, std::function<void(bool)> completion)
{
    ++m_authRequests;
    // Reports failure before sendAuthReq() returns, so callers must cope with a synchronous
    // callback.
    if (completion)
        completion(false);
}

bool WeChatStandIn::responseFromQuery(const QUrl &url, WXResponse *response)
{
    const QUrlQuery query(url);
    if (!query.hasQueryItem(QStringLiteral("code")) && !query.hasQueryItem(QStringLiteral("errCode")))
        return false;
    WXResponse r;
    r.type = WXResponse::Auth;
    r.code = query.queryItemValue(QStringLiteral("code"), QUrl::FullyDecoded);
    r.state = query.queryItemValue(QStringLiteral("state"), QUrl::FullyDecoded);
    bool ok = false;
    const int err = query.queryItemValue(QStringLiteral("errCode")).toInt(&ok);
    // A numeric errCode wins even beside a code; otherwise the code decides: "code=abc" gives 0,
    // "errCode=x" alone gives -2.
    r.errCode = ok ? err : (r.code.isEmpty() ? -2 : 0);
    *response = r;
    return true;
}

bool WeChatStandIn::handleOpenURL(const QUrl &url, WeChatResponder *responder)
{
    // QUrl lower-cases schemes, so an ID with capitals can match only when case is ignored.
    if (m_appID.isEmpty() || url.scheme().compare(m_appID, Qt::CaseInsensitive) != 0)
        return false;
    WXResponse response;
    if (url.host() != QLatin1String("oauth") || !responseFromQuery(url, &response))
        return false;
    if (responder)
        responder->onResp(response);
    return true;
}

bool WeChatStandIn::handleOpenUniversalLink(const QUrl &url, WeChatResponder *responder)
{
    // Every string starts with an empty prefix, so an unset link has to be refused first.
    if (m_universalLink.isEmpty() || m_appID.isEmpty() || !url.toString().startsWith(m_universalLink))
        return false;
    if (!url.path().contains(m_appID + QStringLiteral("/oauth")))
        return false;
    WXResponse response;
    if (!responseFromQuery(url, &response))
        return false;
    if (responder)
        responder->onResp(response);
    return true;
}
