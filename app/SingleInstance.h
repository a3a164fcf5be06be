#pragma once

#include <QString>
#include <QUrl>
#include <memory>

class QLockFile;

// One running copy per app folder. Two copies on one folder would each keep their own store and
// the later write would win, identifier included. The first start holds a lock file in the folder
// for its whole run; a later start hands what it was started with (an address, or nothing: "show
// yourself") to the running copy through its URL entry and ends.
class SingleInstance final
{
public:
    explicit SingleInstance(const QString &homeDirectory);
    ~SingleInstance();
    SingleInstance(const SingleInstance &) = delete;
    SingleInstance &operator=(const SingleInstance &) = delete;

    enum class Lock {
        Taken,         // this copy holds it
        HeldElsewhere, // another running copy holds it
        Unavailable,   // it cannot be made (a full disk, a folder that cannot be written)
    };
    // Takes the folder's lock. A lock left by a copy that is no longer running is taken over.
    Lock lock();
    bool isLocked() const;

    enum class HandOver {
        Delivered, // the running copy took it
        NoAnswer,  // the lock is held, but nobody answered within the wait
    };
    // For a start that did not get the lock: hands `url` (empty: a request to show itself) to the
    // copy that holds it, waiting up to `waitMs` for it to listen (it may be starting too).
    static HandOver handToRunningCopy(const QUrl &url, int waitMs = 5000);

    static QString lockFilePath(const QString &homeDirectory);

private:
    std::unique_ptr<QLockFile> m_lock;
};
