#include "account/AccountSession.h"

#include "core/JXDictionaryAccessors.h"
#include "core/JXResponseModel.h"
#include "core/UserDefaults.h"
#include "core/UserIdentity.h"

const QStringList &AccountSession::keptKeys()
{
    static const QStringList keys = {
        QStringLiteral("IDFA"),
        QStringLiteral("PAYSW"),
        QStringLiteral("AUDITSTATE"),
        QStringLiteral("service"),
        QStringLiteral("service_info"),
        QStringLiteral("online_service"),
        QStringLiteral("online_service_info"),
    };
    return keys;
}

bool AccountSession::storeLogin(const JXResponseModel &reply)
{
    const QString uid = stringForKey(reply.data, "uid").trimmed();
    if (uid.isEmpty())
        return false;
    UserDefaults &defaults = UserDefaults::standardUserDefaults();
    UserIdentity::setUid(uid);
    defaults.setObject(QStringLiteral("1"), QStringLiteral("ISLOGIN"));
    return true;
}

void AccountSession::resetAfterSignOut(const JXResponseModel &reply)
{
    // The signed-out device takes whatever identifier the service hands back, an empty one
    // included: it must never go on sending the account's identifier.
    const QMap<QString, QString> overrides{{QStringLiteral("ISFIRST"), QStringLiteral("1")},
                                           {UserIdentity::key(), stringForKey(reply.data, "uid").trimmed()}};
    UserDefaults::standardUserDefaults().resetKeepingKeys(keptKeys(), overrides);
}
