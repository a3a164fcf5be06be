#pragma once

#include <QString>
#include <QUrl>
#include <functional>

// A response of the messenger's login client. Only the authorisation kind carries code and state.
struct WXResponse
{
    enum Type { Auth, Other };
    Type type = Other;
    int errCode = 0; // 0 success, -2 user cancelled, -4 denied
    QString errStr;
    QString code;
    QString state;
};

class WeChatResponder
{
public:
    virtual ~WeChatResponder() = default;
    virtual void onResp(const WXResponse &response) = 0;
};

// The messenger's login client. The authorisation answer comes back as an incoming URL that the
// app hands to handleOpenURL (or handleOpenUniversalLink).
class WeChatClient
{
public:
    virtual ~WeChatClient() = default;

    virtual bool registerApp(const QString &appID, const QString &universalLink) = 0;
    virtual bool isWXAppInstalled() const = 0;
    virtual void sendAuthReq(const QString &scope, const QString &state, std::function<void(bool)> completion) = 0;
    // True when the URL was the client's and a response went to the responder.
    virtual bool handleOpenURL(const QUrl &url, WeChatResponder *responder) = 0;
    virtual bool handleOpenUniversalLink(const QUrl &url, WeChatResponder *responder) = 0;

    static WeChatClient &shared();
    static void setShared(WeChatClient *client);
};
