#pragma once

#include "platform/services/WeChatClient.h"

// The messenger is never installed here, so no authorisation is ever started. Incoming URLs of
// the registered application ("<appID>://oauth?code=...&state=...", or with "errCode=-2") are
// still read, so the URL entry and the login notifications can be exercised end to end.
class WeChatStandIn final : public WeChatClient
{
public:
    bool registerApp(const QString &appID, const QString &universalLink) override;
    bool isWXAppInstalled() const override { return false; }
    void sendAuthReq(const QString &scope, const QString &state, std::function<void(bool)> completion) override;
    bool handleOpenURL(const QUrl &url, WeChatResponder *responder) override;
    bool handleOpenUniversalLink(const QUrl &url, WeChatResponder *responder) override;

    QString appID() const { return m_appID; }
    QString universalLink() const { return m_universalLink; }
    int authRequests() const { return m_authRequests; }

    // Reads an authorisation answer out of a URL query; false when the query holds none.
    static bool responseFromQuery(const QUrl &url, WXResponse *response);

private:
    QString m_appID;
    QString m_universalLink;
    int m_authRequests = 0;
};
