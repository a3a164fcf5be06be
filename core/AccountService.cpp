#include "core/AccountService.h"

#include "core/AppSettings.h"
#include "core/JXNetworkingRequestManager.h"

void AccountService::userInfo(QObject *context, Reply success)
{
    JXNetworkingRequestManager::sharedJXNetworkingRequestManager()->JKGet(
        AppSettings::accountUrl() + QStringLiteral("/user/info"), {}, true, true, {}, context, std::move(success),
        [](const JXResponseModel &) {});
}

void AccountService::reportAdShown(const QString &position, const QString &positionId, const QString &adId)
{
    JXNetworkingRequestManager::sharedJXNetworkingRequestManager()->JKGet(
        AppSettings::accountUrl() + QStringLiteral("/total/advert"), {}, false, true,
        {{QStringLiteral("app_position"), position},
         {QStringLiteral("position_id"), positionId},
         {QStringLiteral("ad_id"), adId}},
        nullptr, [](const JXResponseModel &) {}, [](const JXResponseModel &) {});
}
