#include "core/AccountService.h"

#include "core/ServiceClients.h"

void AccountService::userInfo(QObject *context, Reply success)
{
    AccountClient::get(QStringLiteral("/user/info"))
        .caller(context)
        .slot(QStringLiteral("userInfo"))
        .loadingOverlay()
        .onAnswer(std::move(success))
        .send();
}

void AccountService::reportAdShown(const QString &position, const QString &positionId, const QString &adId)
{
    AccountClient::get(QStringLiteral("/total/advert"))
        .parameters({{QStringLiteral("app_position"), position},
                     {QStringLiteral("position_id"), positionId},
                     {QStringLiteral("ad_id"), adId}})
        .send();
}
