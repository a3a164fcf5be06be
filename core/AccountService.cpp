/*
 * Builds two GET requests through AccountClient and sends them; only the first is tied to a caller
 * and passes its answer on.
 */
#include "core/AccountService.h"

#include "core/ServiceClients.h"

void AccountService::userInfo(QObject *context, Reply success, std::function<void()> ended)
{
    AccountClient::get(AccountPaths::userInfo)
        .caller(context)
        .slot(QStringLiteral("userInfo"))
        .loadingOverlay()
        .onAnswer(std::move(success))
        .onDone([ended = std::move(ended)](bool) {
            // `ended` is empty by default, and calling an empty std::function would throw.
            if (ended)
                ended();
        })
        .send();
}

void AccountService::reportAdShown(const QString &position, const QString &positionId, const QString &adId)
{
    AccountClient::get(AccountPaths::totalAdvert)
        .parameters({{QStringLiteral("app_position"), position},
                     {QStringLiteral("position_id"), positionId},
                     {QStringLiteral("ad_id"), adId}})
        .send();
}
