#pragma once

#include <QByteArray>
#include <QString>

// The user identifier: stored as text under "UID" in the user defaults, sent as the `uid` header.
// The one place that knows the key and the header; everything else reads and writes through here.
class UserIdentity final
{
public:
    UserIdentity() = delete;

    // The stored identifier; "" when there is none.
    static QString uid();
    // True when the key is present, even with an empty value.
    static bool isStored();
    // Both announce a change of identifier (KNotificationUserIdentifierChanged).
    static void setUid(const QString &uid);
    static void clear();
    // Announces the change when the stored identifier is no longer `previous`; for operations
    // that rewrite the whole store (logout, cancellation).
    static void changedFrom(const QString &previous);

    // The key name, for operations that rewrite the whole store (logout keeps it).
    static QString key();
    // The header that carries the identifier, its value well formed as UTF-8.
    static QByteArray headerName();
    static QByteArray headerValue();
};
