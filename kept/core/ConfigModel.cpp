/*
 * Turns a flat dictionary into a ConfigModel and prints one with its secrets masked. One table of
 * names and member pointers drives both directions, so the text members are read and listed in the
 * same order. HasPush is a bool and is therefore handled apart from the table in both places.
 */
#include "kept/core/ConfigModel.h"

#include "core/NSDictionaryJSONString.h"

#include <QStringList>

namespace {

struct TextMember
{
    const char *name;
    QString ConfigModel::*field;
};

// A text member left out of this table is neither read from the dictionary nor printed by
// description().
const TextMember kTextMembers[] = {
    {"publicBaseUrl", &ConfigModel::publicBaseUrl},
    {"BaseUrl", &ConfigModel::BaseUrl},
    {"url", &ConfigModel::url},
    {"HtmlUrl", &ConfigModel::HtmlUrl},
    {"HtmlUrl2", &ConfigModel::HtmlUrl2},
    {"UpdateURL", &ConfigModel::UpdateURL},
    {"VersionUpdate", &ConfigModel::VersionUpdate},
    {"SocketUrl", &ConfigModel::SocketUrl},
    {"ChannelId", &ConfigModel::ChannelId},
    {"AppCode", &ConfigModel::AppCode},
    {"PushAppKey", &ConfigModel::PushAppKey},
    {"PushAppSecret", &ConfigModel::PushAppSecret},
    {"mapCenterKey", &ConfigModel::mapCenterKey},
    {"WeChatKey", &ConfigModel::WeChatKey},
    {"WeChatAppID", &ConfigModel::WeChatAppID},
    {"WeChatAppSecret", &ConfigModel::WeChatAppSecret},
    {"geoSearchKey", &ConfigModel::geoSearchKey},
    {"ISFIRST", &ConfigModel::ISFIRST},
};

} // namespace

ConfigModel ConfigModel::initWithDict(const QVariantMap &dictionary)
{
    ConfigModel model;
    for (const TextMember &member : kTextMembers) {
        // A missing entry, or one that is neither text nor number, leaves the member at its
        // default. Booleans become "1" or "0", where toString() would give "true" or "false".
        const QVariant value = dictionary.value(QLatin1String(member.name));
        if (isTextOrNumber(value))
            model.*member.field =
                value.typeId() == QMetaType::Bool ? QString::number(value.toBool() ? 1 : 0) : value.toString();
    }
    const QVariant push = dictionary.value(QStringLiteral("HasPush"));
    if (push.typeId() == QMetaType::QString) {
        const QString text = push.toString().trimmed().toLower();
        // Only these three words count for a text: the text "2" gives false, while the number 2
        // takes the branch below and gives true.
        model.HasPush = text == QLatin1String("1") || text == QLatin1String("true") || text == QLatin1String("yes");
    } else if (isTextOrNumber(push)) {
        model.HasPush = push.toDouble() != 0;
    }
    return model;
}

bool ConfigModel::isSecretMember(const QString &name)
{
    // The match is by suffix and case-sensitive, so a new secret whose name ends otherwise must be
    // named here, as AppCode is.
    return name.endsWith(QLatin1String("Secret")) || name.endsWith(QLatin1String("Key")) ||
           name == QLatin1String("AppCode");
}

QString ConfigModel::description() const
{
    QStringList parts;
    for (const TextMember &member : kTextMembers) {
        const QString name = QLatin1String(member.name);
        const QString &value = this->*member.field;
        // An empty secret prints nothing after "=", so a log reader can tell unset from set.
        if (isSecretMember(name))
            parts << name + QStringLiteral("=") + (value.isEmpty() ? QString() : QStringLiteral("<set>"));
        else
            parts << name + QStringLiteral("=") + value;
    }
    parts << QStringLiteral("HasPush=") + (HasPush ? QStringLiteral("1") : QStringLiteral("0"));
    return parts.join(QStringLiteral(", "));
}
