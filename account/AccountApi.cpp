#include "account/AccountApi.h"

#include "account/AccountSession.h"
#include "core/AccountService.h"
#include "core/ServiceClients.h"
#include "core/ui/HUDToast.h"

#include <QPointer>

void AccountApi::userInfo(QObject *context, Reply success)
{
    AccountService::userInfo(context, std::move(success));
}

bool AccountApi::acceptLogin(const JXResponseModel &reply)
{
    if (!reply.isSuccess())
        return false;
    if (AccountSession::storeLogin(reply))
        return true;
    HUDToast::showError(loginFailedText());
    return false;
}

void AccountApi::login(AccountPath path, const JXParameters &parameters, QObject *context, bool toastRefusal,
                       LoggedIn loggedIn, Refused refused)
{
    // Sent without a caller: an accepted login is stored even when the page that asked is gone;
    // only the page's own follow-up needs it alive (a sheet's completion may outlive it).
    QPointer<QObject> page(context);
    AccountClient::post(path)
        .parameters(parameters)
        .loadingOverlay()
        .onAnswer([page, toastRefusal, loggedIn = std::move(loggedIn), refused](const JXResponseModel &reply) {
            if (!reply.isSuccess()) {
                if (toastRefusal && !reply.msg.isEmpty())
                    HUDToast::showError(reply.msg);
                if (page && refused)
                    refused(reply.msg.isEmpty() ? loginFailedText() : reply.msg);
                return;
            }
            if (acceptLogin(reply)) {
                if (page && loggedIn)
                    loggedIn();
                return;
            }
            // A reply without uid was already toasted by acceptLogin.
            if (page && refused)
                refused({});
        })
        .onFailure([page, refused](const JXResponseModel &) {
            if (!page)
                return;
            // Nothing else tells the user the service was not reached: a POST shows no toast.
            if (refused)
                refused(networkFailedText());
            else
                HUDToast::showError(networkFailedText());
        })
        .send();
}

void AccountApi::oneTapLogin(const QString &token, QObject *context, LoggedIn loggedIn, Refused refused)
{
    login(AccountPaths::loginOne, {{QStringLiteral("token"), token}}, context, false, std::move(loggedIn),
          std::move(refused));
}

void AccountApi::wechatLogin(const QString &code, QObject *context, LoggedIn loggedIn)
{
    login(AccountPaths::loginWechat, {{QStringLiteral("code"), code}}, context, false, std::move(loggedIn));
}

void AccountApi::requestCode(const QString &tel, QObject *context, std::function<void()> sent)
{
    AccountClient::get(AccountPaths::loginCaptcha)
        .parameters({{QStringLiteral("tel"), tel}})
        .caller(context)
        .loadingOverlay()
        .onAccepted([sent = std::move(sent)](const QJsonObject &) {
            if (sent)
                sent();
        })
        .send();
}

void AccountApi::phoneLogin(const QString &tel, const QString &code, QObject *context, LoggedIn loggedIn)
{
    login(AccountPaths::loginPhone, {{QStringLiteral("tel"), tel}, {QStringLiteral("code"), code}}, context, true,
          std::move(loggedIn));
}

void AccountApi::signOut(AccountPath path, QObject *context, std::function<void()> done)
{
    // The service has already signed the account out when it answers, so the reset happens even
    // when the page that asked is gone; only the page's own follow-up needs it alive.
    QPointer<QObject> page(context);
    AccountClient::get(path)
        .loadingOverlay()
        .onAnswer([page, done = std::move(done)](const JXResponseModel &reply) {
            if (!reply.isSuccess())
                return;
            AccountSession::resetAfterSignOut(reply);
            if (page && done)
                done();
        })
        .send();
}

void AccountApi::logout(QObject *context, std::function<void()> done)
{
    signOut(AccountPaths::loginOut, context, std::move(done));
}

void AccountApi::deleteAccount(QObject *context, std::function<void()> done)
{
    signOut(AccountPaths::userDelete, context, std::move(done));
}
