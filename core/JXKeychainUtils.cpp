#include "core/JXKeychainUtils.h"

#include "core/AppSettings.h"

#include <QEventLoop>
#include <QFile>
#include <QTimer>
#include <QUuid>
#include <qt6keychain/keychain.h>

#include <filesystem>
#include <thread>

namespace {
const QString kService = QStringLiteral("keyChainUUIDService");
const QString kAccount = QStringLiteral("keyChainAccount");
constexpr int kKeychainTimeoutMs = 3000;

QString &cachedUuid()
{
    static QString uuid;
    return uuid;
}

QString canonical(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.size() != 36)
        return {};
    const QUuid uuid = QUuid::fromString(trimmed);
    return uuid.isNull() ? QString() : uuid.toString(QUuid::WithoutBraces).toUpper();
}

// The user's keychain is not touched by tests, nor where no session bus could reach a secret
// service (a write would fail after a long D-Bus autolaunch attempt).
bool keychainUsable()
{
    return qEnvironmentVariableIsEmpty("NOMVARA_TESTING") && !qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS");
}

// Runs a keychain job to completion on a helper thread, so the caller (the main thread, inside a
// request) does not re-enter its own event loop. A job that does not answer in time is left
// behind rather than deleted under the backend's feet.
template <typename Job, typename Prepare, typename Collect> void runKeychainJob(Prepare prepare, Collect collect)
{
    std::thread worker([&] {
        QEventLoop loop;
        auto *job = new Job(kService);
        job->setAutoDelete(false);
        job->setKey(kAccount);
        prepare(*job);
        bool done = false;
        QObject::connect(job, &QKeychain::Job::finished, &loop, [&] {
            done = true;
            loop.quit();
        });
        QTimer::singleShot(kKeychainTimeoutMs, &loop, &QEventLoop::quit);
        job->start();
        loop.exec();
        if (done) {
            collect(*job);
            delete job;
        }
    });
    worker.join();
}

QString readKeychain()
{
    QString value;
    runKeychainJob<QKeychain::ReadPasswordJob>([](QKeychain::ReadPasswordJob &) {},
                                               [&](QKeychain::ReadPasswordJob &job) {
                                                   if (job.error() == QKeychain::NoError)
                                                       value = job.textData();
                                               });
    return value;
}

void writeKeychain(const QString &uuid)
{
    runKeychainJob<QKeychain::WritePasswordJob>([&](QKeychain::WritePasswordJob &job) { job.setTextData(uuid); },
                                                [](QKeychain::WritePasswordJob &) {});
}

QString filePath()
{
    return AppSettings::homeDirectory() + QStringLiteral("/device-id");
}

QString readFile()
{
    QFile file(filePath());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.read(256));
}

void writeFile(const QString &uuid)
{
    const QString target = filePath();
    const QString temp = target + QStringLiteral(".tmp");
    QFile::remove(temp);
    QFile file(temp);
    // Created readable by the user only, then moved into place in one step.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        return;
    const QByteArray bytes = uuid.toUtf8();
    const bool written = file.write(bytes) == bytes.size() && file.flush();
    file.close();
    if (!written) {
        QFile::remove(temp);
        return;
    }
    std::error_code error;
    std::filesystem::rename(temp.toStdString(), target.toStdString(), error);
    if (error)
        QFile::remove(temp);
}
} // namespace

QString JXKeychainUtils::getUUIDByKeyChain()
{
    QString &cached = cachedUuid();
    if (!cached.isEmpty())
        return cached;

    const bool useKeychain = keychainUsable();
    QString uuid = useKeychain ? canonical(readKeychain()) : QString();
    const QString fromFile = canonical(readFile());
    if (uuid.isEmpty())
        uuid = fromFile;

    if (uuid.isEmpty()) {
        uuid = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
        if (useKeychain)
            writeKeychain(uuid);
    }
    // The file mirrors the keychain so a run without a secret service keeps the same identifier.
    if (fromFile != uuid)
        writeFile(uuid);
    cached = uuid;
    return cached;
}

void JXKeychainUtils::forgetCachedUUIDForTesting()
{
    cachedUuid().clear();
}
