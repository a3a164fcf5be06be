#pragma once

#include <QStringList>

class JXResponseModel;

// What a login, a logout and an account deletion leave in the user defaults.
class AccountSession final
{
public:
    AccountSession() = delete;

    // Keys that survive the sign-out wipe with their old values (those the table of stored keys
    // marks as kept).
    static const QStringList &keptKeys();

    // Stores the reply's uid under UID and "1" under ISLOGIN. A reply without a uid is a failed
    // login: nothing is stored and the answer is false.
    static bool storeLogin(const JXResponseModel &reply);

    // Wipes the store but the kept keys, marks the device as past its first start and takes the
    // reply's uid, all in one write. Without a uid in the reply UID is left empty. Announces the
    // change of identifier.
    static void resetAfterSignOut(const JXResponseModel &reply);
};
