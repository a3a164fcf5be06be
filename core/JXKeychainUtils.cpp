#include "core/JXKeychainUtils.h"

#include "core/AppSettings.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QList>
#include <QPointer>
#include <QThreadPool>
#include <QTimer>
#include <QUuid>
#include <qt6keychain/keychain.h>

#include <filesystem>
#include <memory>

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

// Runs a keychain job to completion on the calling helper thread (never the interface's). A job
// that does not answer in time is left behind rather than deleted under the backend's feet.
template <typename Job, typename Prepare, typename Collect> void runKeychainJob(Prepare prepare, Collect collect)
{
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

struct Waiter
{
    QPointer<QObject> context;
    bool guarded = false;
    std::function<void(const QString &)> callback;
};

// Touched on the main thread only; the helper threads post their answers back to it.
struct State
{
    QString uuid; // settled for this run
    bool asking = false;
    quint64 generation = 0;
    QList<Waiter> waiters;
    std::function<QString()> testRead;
    std::function<void(const QString &)> testWrite;
};

State &state()
{
    static State instance;
    return instance;
}

bool keychainInUse()
{
    return bool(state().testRead) || keychainUsable();
}

void onMainThread(std::function<void()> fn)
{
    if (QCoreApplication *app = QCoreApplication::instance())
        QMetaObject::invokeMethod(app, std::move(fn), Qt::QueuedConnection);
}

void writeKeychainInBackground(const QString &uuid)
{
    std::function<void(const QString &)> write = state().testWrite;
    if (!write)
        write = writeKeychain;
    QThreadPool::globalInstance()->start([write, uuid] { write(uuid); });
}

void settle(const QString &uuid)
{
    State &s = state();
    s.uuid = uuid;
    // The file mirrors the keychain so a run without a secret service keeps the same identifier.
    if (canonical(readFile()) != uuid)
        writeFile(uuid);
    const QList<Waiter> waiters = std::exchange(s.waiters, {});
    for (const Waiter &w : waiters) {
        onMainThread([w, uuid] {
            if (w.guarded && !w.context)
                return;
            if (w.callback)
                w.callback(uuid);
        });
    }
}

QString freshUuid()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
}

void keychainAnswered(quint64 generation, const QString &value)
{
    State &s = state();
    if (generation != s.generation)
        return;
    s.asking = false;
    const QString fromKeychain = canonical(value);
    if (!s.uuid.isEmpty()) {
        // Settled without waiting: bring the keychain in line, or let the next run use what the
        // keychain holds.
        if (fromKeychain.isEmpty())
            writeKeychainInBackground(s.uuid);
        else if (fromKeychain != s.uuid)
            writeFile(fromKeychain);
        return;
    }
    if (!fromKeychain.isEmpty()) {
        settle(fromKeychain);
        return;
    }
    QString uuid = canonical(readFile());
    if (uuid.isEmpty())
        uuid = freshUuid();
    writeKeychainInBackground(uuid);
    settle(uuid);
}
} // namespace

void JXKeychainUtils::prepare()
{
    State &s = state();
    if (!s.uuid.isEmpty() || s.asking)
        return;
    if (!keychainInUse() || !QCoreApplication::instance()) {
        // Only the file: local and quick.
        QString uuid = canonical(readFile());
        settle(uuid.isEmpty() ? freshUuid() : uuid);
        return;
    }
    s.asking = true;
    const quint64 generation = s.generation;
    std::function<QString()> read = s.testRead;
    if (!read)
        read = readKeychain;
    QThreadPool::globalInstance()->start([read, generation] {
        const QString value = read();
        onMainThread([generation, value] { keychainAnswered(generation, value); });
    });
}

bool JXKeychainUtils::isReady()
{
    return !state().uuid.isEmpty();
}

void JXKeychainUtils::whenReady(QObject *context, std::function<void(const QString &)> callback)
{
    State &s = state();
    s.waiters.append(Waiter{context, context != nullptr, std::move(callback)});
    if (!s.uuid.isEmpty()) {
        settle(s.uuid);
        return;
    }
    prepare();
}

QString JXKeychainUtils::getUUIDByKeyChain()
{
    State &s = state();
    if (!s.uuid.isEmpty())
        return s.uuid;
    prepare();
    if (!s.uuid.isEmpty())
        return s.uuid;
    // The keychain is still being asked: answer now from the file, or with a fresh identifier
    // that the keychain then learns.
    const QString fromFile = canonical(readFile());
    settle(fromFile.isEmpty() ? freshUuid() : fromFile);
    return s.uuid;
}

void JXKeychainUtils::setKeychainForTesting(std::function<QString()> read, std::function<void(const QString &)> write)
{
    state().testRead = std::move(read);
    state().testWrite = std::move(write);
}

void JXKeychainUtils::forgetCachedUUIDForTesting()
{
    State &s = state();
    s.uuid.clear();
    s.asking = false;
    ++s.generation;
    s.waiters.clear();
}
