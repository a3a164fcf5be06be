#pragma once

#include "core/AppBaseModel.h"

#include <QString>
#include <QVariantMap>

// The app's configuration record read from a property list. Every member is optional. Several
// members are secrets: they are never logged, printed or part of description().
class ConfigModel final : public AppBaseModel
{
public:
    ConfigModel() = default;
    // Maps a flat dictionary onto the record; unknown members are ignored, texts are taken as
    // texts, numbers and booleans as their text, HasPush from a boolean, a number or "1"/"true"/"yes".
    static ConfigModel initWithDict(const QVariantMap &dictionary);

    QString publicBaseUrl;
    QString BaseUrl;
    QString url;
    QString HtmlUrl;
    QString HtmlUrl2;
    QString UpdateURL;
    QString VersionUpdate;
    QString SocketUrl;
    QString ChannelId;
    QString AppCode;
    bool HasPush = false;
    QString PushAppKey;
    QString PushAppSecret;
    QString mapCenterKey;
    QString WeChatKey;
    QString WeChatAppID;
    QString WeChatAppSecret;
    QString geoSearchKey;
    QString ISFIRST;

    // Member names and values with every key and secret masked, for diagnostics.
    QString description() const;
    // The members whose values must never be shown.
    static bool isSecretMember(const QString &name);
};
