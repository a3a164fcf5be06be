#pragma once

#include "platform/services/ServiceCallLog.h"

#include <QByteArray>
#include <QVariantMap>

// The push-notification client. On this platform nothing is pushed: the client records what it
// is given so start-up can be checked.
class PushClient final : public ServiceCallLog
{
public:
    // Option bits of the registration (badge 1, sound 2, alert 4, app notification settings 32).
    enum Option { Badge = 1, Sound = 2, Alert = 4, ProvidesAppNotificationSettings = 32 };

    static PushClient &shared();

    void registerForRemoteNotification(int types);
    void setupWithOption(const QVariantMap &launchOptions, const QString &appKey, const QString &channel,
                         bool production, const QString &advertisingIdentifier);
    void registerDeviceToken(const QByteArray &token);
    void handleRemoteNotification(const QVariantMap &userInfo);
};
