/*
 * Turns each push call into a record in the inherited call log, keyed by the method's own name
 * with the arguments in parameter order; code that reads them through lastArguments() depends on
 * those exact names and positions.
 */
#include "platform/services/PushClient.h"

PushClient &PushClient::shared()
{
    static PushClient client;
    return client;
}

void PushClient::registerForRemoteNotification(int types)
{
    record(QStringLiteral("registerForRemoteNotification"), {types});
}

void PushClient::setupWithOption(const QVariantMap &launchOptions, const QString &appKey, const QString &channel,
                                 bool production, const QString &advertisingIdentifier)
{
    record(QStringLiteral("setupWithOption"), {launchOptions, appKey, channel, production, advertisingIdentifier});
}

void PushClient::registerDeviceToken(const QByteArray &token)
{
    record(QStringLiteral("registerDeviceToken"), {token});
}

void PushClient::handleRemoteNotification(const QVariantMap &userInfo)
{
    record(QStringLiteral("handleRemoteNotification"), {userInfo});
}
