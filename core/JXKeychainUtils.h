#pragma once

#include <QString>

// Class operations of JXUtils: the keychain device identifier.
struct JXKeychainUtils
{
    // The device UUID (36 characters, upper-case, canonical): read from the keychain where a
    // secret service answers, else from a file only the user can read in the app folder; made
    // once and stored in both. Never changes within a run, even if storing fails.
    static QString getUUIDByKeyChain();

    // Forgets the copy held for this run so the next call reads storage again (tests simulate a
    // restart).
    static void forgetCachedUUIDForTesting();
};
