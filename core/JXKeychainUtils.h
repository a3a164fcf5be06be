#pragma once

#include <QString>

#include <functional>

class QObject;

// Class operations of JXUtils: the keychain device identifier.
//
// The identifier (36 characters, upper-case, canonical) lives in the keychain where a secret
// service answers, mirrored in a file only the user can read in the app folder. The keychain is
// asked on a helper thread, never on the interface's: a keychain that does not answer holds back
// only the requests that need the identifier, and only until it answers or gives up (3 s).
struct JXKeychainUtils
{
    // The identifier now, without waiting: the one settled for this run; else the file's, which
    // then settles it; else (keychain still asked, no file) a fresh one that settles it. Never
    // changes within a run.
    static QString getUUIDByKeyChain();

    // Starts settling the identifier in the background (start-up calls it early).
    static void prepare();
    // True once the identifier is settled for this run.
    static bool isReady();
    // Calls back on the main thread, later, once the identifier is settled (unless the context is
    // gone by then).
    static void whenReady(QObject *context, std::function<void(const QString &uuid)> callback);

    // Tests: stand-ins for the keychain, called on the helper thread (they may block). Empty
    // functions restore the real keychain.
    static void setKeychainForTesting(std::function<QString()> read, std::function<void(const QString &)> write);
    // Forgets the identifier settled for this run so the next call reads storage again (tests
    // simulate a restart). An answer still on its way from the old run is ignored.
    static void forgetCachedUUIDForTesting();
};
