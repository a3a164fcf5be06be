#include "app/SingleInstance.h"

#include "platform/services/UrlEntryServer.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QThread>

#include <algorithm>

SingleInstance::SingleInstance(const QString &homeDirectory)
    : m_lock(std::make_unique<QLockFile>(lockFilePath(homeDirectory)))
{
    // Stale only when its process is gone: a long run never loses the lock to a second start.
    m_lock->setStaleLockTime(0);
}

SingleInstance::~SingleInstance() = default;

QString SingleInstance::lockFilePath(const QString &homeDirectory)
{
    return QDir(homeDirectory).absoluteFilePath(QStringLiteral("nomvara.lock"));
}

SingleInstance::Lock SingleInstance::lock()
{
    if (m_lock->isLocked())
        return Lock::Taken;
    if (m_lock->tryLock(0)) {
        // Made with the umask's mode; private like every other file in the folder.
        QFile::setPermissions(m_lock->fileName(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        return Lock::Taken;
    }
    return m_lock->error() == QLockFile::LockFailedError ? Lock::HeldElsewhere : Lock::Unavailable;
}

bool SingleInstance::isLocked() const
{
    return m_lock->isLocked();
}

SingleInstance::HandOver SingleInstance::handToRunningCopy(const QUrl &url, int waitMs)
{
    const QDeadlineTimer deadline(waitMs);
    for (;;) {
        const int left = int(std::clamp<qint64>(deadline.remainingTime(), 1, 2000));
        if (url.isEmpty() ? UrlEntryServer::askRunningInstanceToShow(left)
                          : UrlEntryServer::sendToRunningInstance(url, left))
            return HandOver::Delivered;
        if (deadline.hasExpired())
            return HandOver::NoAnswer;
        // The running copy may have taken the lock a moment ago and not be listening yet.
        QThread::msleep(100);
    }
}
