#include "account/AccountApi.h"

#include "account/AccountSession.h"
#include "core/AccountService.h"
#include "core/AppSettings.h"
#include "core/ui/HUDToast.h"
#include "core/JXNetworkingRequestManager.h"

#include <QPointer>

namespace {
void ignoreFailure(const JXResponseModel &) {}
} // namespace

QString AccountApi::url(const QString &path)
{
    return AppSettings::accountUrl() + path;
}

void AccountApi::get(const QString &path, const JXParameters &parameters, QObject *context, Reply success)
{
    JXNetworkingRequestManager::sharedJXNetworkingRequestManager()->JKGet(url(path), {}, true, true, parameters,
                                                                          context, std::move(success), ignoreFailure);
}

void AccountApi::post(const QString &path, const JXParameters &parameters, QObject *context, Reply success)
{
    JXNetworkingRequestManager::sharedJXNetworkingRequestManager()->JKPOST(url(path), {}, true, true, parameters,
                                                                           context, std::move(success), ignoreFailure);
}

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

void AccountApi::oneTapLogin(const QString &token, QObject *context, LoggedIn loggedIn,
                             std::function<void(const QString &why)> refused)
{
    QPointer<QObject> guard(context);
    JXNetworkingRequestManager::sharedJXNetworkingRequestManager()->JKPOST(
        url(QStringLiteral("/login/one")), {}, true, true, {{QStringLiteral("token"), token}}, nullptr,
        [guard, loggedIn = std::move(loggedIn), refused](const JXResponseModel &reply) {
            if (acceptLogin(reply)) {
                if (guard && loggedIn)
                    loggedIn();
                return;
            }
            if (!guard || !refused)
                return;
            // A reply without uid was already toasted by acceptLogin.
            if (reply.isSuccess())
                refused({});
            else
                refused(reply.msg.isEmpty() ? loginFailedText() : reply.msg);
        },
        [guard, refused](const JXResponseModel &) {
            if (guard && refused)
                refused(networkFailedText());
        });
}

void AccountApi::wechatLogin(const QString &code, QObject *context, LoggedIn loggedIn)
{
    QPointer<QObject> guard(context);
    post(QStringLiteral("/login/wechat"), {{QStringLiteral("code"), code}}, nullptr,
         [guard, loggedIn = std::move(loggedIn)](const JXResponseModel &reply) {
             if (acceptLogin(reply) && guard && loggedIn)
                 loggedIn();
         });
}

void AccountApi::requestCode(const QString &tel, QObject *context, std::function<void()> sent)
{
    get(QStringLiteral("/login/captcha"), {{QStringLiteral("tel"), tel}}, context,
        [sent = std::move(sent)](const JXResponseModel &reply) {
            if (reply.isSuccess() && sent)
                sent();
        });
}

void AccountApi::phoneLogin(const QString &tel, const QString &code, QObject *context, LoggedIn loggedIn)
{
    QPointer<QObject> guard(context);
    post(QStringLiteral("/login/phone"), {{QStringLiteral("tel"), tel}, {QStringLiteral("code"), code}}, nullptr,
         [guard, loggedIn = std::move(loggedIn)](const JXResponseModel &reply) {
             if (!reply.isSuccess()) {
                 if (!reply.msg.isEmpty())
                     HUDToast::showError(reply.msg);
                 return;
             }
             if (acceptLogin(reply) && guard && loggedIn)
                 loggedIn();
         });
}

void AccountApi::signOut(const QString &path, QObject *context, std::function<void()> done)
{
    // The service has already signed the account out when it answers, so the reset happens even
    // when the page that asked is gone; only the page's own follow-up needs it alive.
    QPointer<QObject> guard(context);
    get(path, {}, nullptr, [guard, done = std::move(done)](const JXResponseModel &reply) {
        if (!reply.isSuccess())
            return;
        AccountSession::resetAfterSignOut(reply);
        if (guard && done)
            done();
    });
}
