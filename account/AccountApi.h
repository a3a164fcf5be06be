#pragma once

#include "core/JXBaseNetworking.h"
#include "core/JXResponseModel.h"
#include "core/ServicePaths.h"

#include <QString>
#include <functional>

class QObject;

// The account service's calls of these pages: loading overlay on, common headers on, transport
// failures ignored (the overlay is hidden). `context` is the page the answer is for: the callbacks
// run only while it exists, so they may capture it plainly. A login or sign-out the service
// accepted is stored even when `context` is gone (those requests go without a caller).
class AccountApi final
{
public:
    AccountApi() = delete;

    using Reply = std::function<void(const JXResponseModel &)>;
    // Called after a login reply stored the account; a reply with code 200 but no uid is refused
    // with a toast and this is not called.
    using LoggedIn = std::function<void()>;
    using Refused = std::function<void(const QString &why)>;

    static void userInfo(QObject *context, Reply success);
    // `refused` (optional) runs when no login came of it: another code, a transport failure, or a reply
    // without uid. Its text says why, or is empty when a toast already did (a reply without uid).
    static void oneTapLogin(const QString &token, QObject *context, LoggedIn loggedIn, Refused refused = {});
    static void wechatLogin(const QString &code, QObject *context, LoggedIn loggedIn);
    // The code was sent when `sent` is called (code 200); other codes are toasted by the manager.
    static void requestCode(const QString &tel, QObject *context, std::function<void()> sent);
    // Another code shows the reply's message as an error toast.
    static void phoneLogin(const QString &tel, const QString &code, QObject *context, LoggedIn loggedIn);
    // Logout and account deletion: code 200 resets the stored keys, then `done` runs.
    static void logout(QObject *context, std::function<void()> done);
    static void deleteAccount(QObject *context, std::function<void()> done);

    static QString loginFailedText() { return QStringLiteral("登录失败，请稍后重试"); }
    static QString networkFailedText() { return QStringLiteral("网络连接失败，请检查网络后重试"); }

private:
    // Stores a login reply with code 200; toasts and gives false when it carries no uid.
    static bool acceptLogin(const JXResponseModel &reply);
    // A login POST with the overlay; a refusal's message is toasted when asked.
    static void login(AccountPath path, const JXParameters &parameters, QObject *context, bool toastRefusal,
                      LoggedIn loggedIn, Refused refused = {});
    static void signOut(AccountPath path, QObject *context, std::function<void()> done);
};
