#include "core/UserIdentity.h"

#include "core/JXBaseNetworking.h"
#include "core/UserDefaults.h"

QString UserIdentity::key()
{
    return QStringLiteral("UID");
}

QString UserIdentity::uid()
{
    return UserDefaults::standardUserDefaults().stringForKey(key());
}

bool UserIdentity::isStored()
{
    return UserDefaults::standardUserDefaults().hasObjectForKey(key());
}

void UserIdentity::setUid(const QString &uid)
{
    UserDefaults::standardUserDefaults().setObject(uid, key());
}

void UserIdentity::clear()
{
    UserDefaults::standardUserDefaults().removeObjectForKey(key());
}

QByteArray UserIdentity::headerName()
{
    return QByteArrayLiteral("uid");
}

QByteArray UserIdentity::headerValue()
{
    return JXBaseNetworking::wellFormed(uid()).toUtf8();
}
