/*
 * Accepts registration, handles no links and logs authorisation requests as text. A test clears
 * installed to play a device without the app.
 */
#pragma once

#include "platform/services/WeChatClient.h"

#include <QStringList>

// The messenger client as an installed app that records authorisation requests.
class FakeWeChat final : public WeChatClient
{
public:
    bool registerApp(const QString &, const QString &) override { return true; }
    bool isWXAppInstalled() const override { return installed; }
    void sendAuthReq(const QString &scope, const QString &state, std::function<void(bool)>) override
    {
        // Scope "a" with state "b" is logged as "a/b"; the callback is not called.
        requests << scope + QLatin1Char('/') + state;
    }
    bool handleOpenURL(const QUrl &, WeChatResponder *) override { return false; }
    bool handleOpenUniversalLink(const QUrl &, WeChatResponder *) override { return false; }

    bool installed = true;
    QStringList requests;
};
