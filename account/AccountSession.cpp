#include "account/AccountSession.h"

#include "core/JXDictionaryAccessors.h"
#include "core/JXResponseModel.h"
#include "core/NotificationCenter.h"
#include "core/UserDefaults.h"
#include "core/UserIdentity.h"

const QStringList &AccountSession::keptKeys()
{
    static const QStringList keys = StoredKeys::keptAtSignOut();
    return keys;
}

bool AccountSession::storeLogin(const JXResponseModel &reply)
{
    const QString uid = stringForKey(reply.data, "uid").trimmed();
    if (uid.isEmpty())
        return false;
    // The login state first: whoever hears of the new identifier finds the user logged in.
    UserDefaults::standardUserDefaults().setOn(StoredKey::IsLogin);
    UserIdentity::setUid(uid);
    return true;
}

void AccountSession::resetAfterSignOut(const JXResponseModel &reply)
{
    // The signed-out device takes whatever identifier the service hands back, an empty one
    // included: it must never go on sending the account's identifier.
    const QString previous = UserIdentity::uid();
    const QMap<QString, QString> overrides{{StoredKeys::name(StoredKey::IsFirst), QStringLiteral("1")},
                                           {UserIdentity::key(), stringForKey(reply.data, "uid").trimmed()}};
    UserDefaults::standardUserDefaults().resetKeepingKeys(keptKeys(), overrides);
    // Said even when the service hands back the same identifier: the account's session has ended.
    NotificationCenter::defaultCenter().postUserIdentifierChanged(previous);
}
