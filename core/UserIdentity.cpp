/*
 * Reads and writes the user identifier straight through the standard user defaults, keeping no
 * copy here, and posts a notification when a write alters what it reads as.
 */
#include "core/UserIdentity.h"

#include "core/JXBaseNetworking.h"
#include "core/NotificationCenter.h"
#include "core/UserDefaults.h"

QString UserIdentity::key()
{
    return StoredKeys::name(StoredKey::Uid);
}

QString UserIdentity::uid()
{
    return UserDefaults::standardUserDefaults().value(StoredKey::Uid);
}

bool UserIdentity::isStored()
{
    return UserDefaults::standardUserDefaults().contains(StoredKey::Uid);
}

void UserIdentity::setUid(const QString &uid)
{
    // Must be read before the write, since changedFrom() compares it with what the store holds
    // afterwards.
    const QString previous = UserIdentity::uid();
    UserDefaults::standardUserDefaults().setValue(StoredKey::Uid, uid);
    changedFrom(previous);
}

void UserIdentity::clear()
{
    const QString previous = uid();
    UserDefaults::standardUserDefaults().remove(StoredKey::Uid);
    changedFrom(previous);
}

void UserIdentity::changedFrom(const QString &previous)
{
    // An absent key reads as "", so clearing an identifier stored as "" removes the key but
    // announces nothing.
    if (uid() == previous)
        return;
    NotificationCenter::defaultCenter().postUserIdentifierChanged(previous);
}

QByteArray UserIdentity::headerName()
{
    return QByteArrayLiteral("uid");
}

QByteArray UserIdentity::headerValue()
{
    return JXBaseNetworking::wellFormed(uid()).toUtf8();
}
