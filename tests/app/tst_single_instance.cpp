// One running copy per app folder: a second start hands what it was started with to the running
// copy and ends; a copy that is gone leaves nothing in the way.
#include "app/SingleInstance.h"
#include "platform/services/UrlEntryServer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocalSocket>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <memory>
#include <optional>

namespace {
// Runs a blocking call on a thread of its own, so this thread's event loop can answer it.
template <typename F> auto offThread(F call)
{
    using Result = decltype(call());
    auto result = std::make_shared<std::optional<Result>>();
    QThread *thread = QThread::create([call, result] { *result = call(); });
    QObject::connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    thread->start();
    return result;
}

// NOMVARA_HOME for the life of a scope.
class ScopedHome final
{
public:
    explicit ScopedHome(const QString &home) : m_saved(qgetenv("NOMVARA_HOME"))
    {
        qputenv("NOMVARA_HOME", home.toUtf8());
    }
    ~ScopedHome() { qputenv("NOMVARA_HOME", m_saved); }

private:
    QByteArray m_saved;
};

bool answers(const QString &socketName)
{
    QLocalSocket probe;
    probe.connectToServer(socketName);
    return probe.waitForConnected(200);
}
} // namespace

class TestSingleInstance final : public QObject
{
    Q_OBJECT

private slots:
    void oneLockPerFolder()
    {
        QTemporaryDir home;
        SingleInstance first(home.path());
        SingleInstance second(home.path());
        QCOMPARE(first.lock(), SingleInstance::Lock::Taken);
        QCOMPARE(second.lock(), SingleInstance::Lock::HeldElsewhere);
        QVERIFY(QFileInfo::exists(SingleInstance::lockFilePath(home.path())));
        // Another folder is another copy.
        QTemporaryDir other;
        SingleInstance elsewhere(other.path());
        QCOMPARE(elsewhere.lock(), SingleInstance::Lock::Taken);
    }

    void handOverReachesTheRunningCopy()
    {
        QTemporaryDir home;
        ScopedHome scoped(home.path());
        UrlEntryServer server;
        QVERIFY(server.listen());
        QSignalSpy urls(&server, &UrlEntryServer::urlReceived);
        QSignalSpy shows(&server, &UrlEntryServer::showRequested);

        const QUrl url(QStringLiteral("wx7c1a83e6d09f2b15://oauth?code=AUTH-2&state=1"));
        auto sent = offThread([url] { return SingleInstance::handToRunningCopy(url, 3000); });
        QTRY_VERIFY_WITH_TIMEOUT(sent->has_value(), 5000);
        QCOMPARE(sent->value(), SingleInstance::HandOver::Delivered);
        QCOMPARE(urls.size(), 1);
        QCOMPARE(urls.first().first().toUrl(), url);

        // Started without an address: the running copy is asked to show itself.
        auto shown = offThread([] { return SingleInstance::handToRunningCopy(QUrl(), 3000); });
        QTRY_VERIFY_WITH_TIMEOUT(shown->has_value(), 5000);
        QCOMPARE(shown->value(), SingleInstance::HandOver::Delivered);
        QCOMPARE(shows.size(), 1);
        QCOMPARE(urls.size(), 1);
    }

    void nobodyListeningIsNoAnswer()
    {
        QTemporaryDir home;
        ScopedHome scoped(home.path());
        QCOMPARE(SingleInstance::handToRunningCopy(QUrl(), 300), SingleInstance::HandOver::NoAnswer);
    }

    void twoProgramsOnOneHome()
    {
        const QString program = QCoreApplication::applicationDirPath() + QStringLiteral("/nomvara");
        QVERIFY2(QFileInfo(program).isExecutable(), qPrintable(program));
        QTemporaryDir home;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("NOMVARA_HOME", home.path());
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("NOMVARA_DATA_URL", "http://127.0.0.1:1");
        env.insert("NOMVARA_ACCOUNT_URL", "http://127.0.0.1:1");
        env.insert("NOMVARA_RUN_SECONDS", "120"); // never outlives the test for long
        const QString socket = [&] {
            ScopedHome scoped(home.path());
            return UrlEntryServer::socketName();
        }();

        QProcess first;
        first.setProcessEnvironment(env);
        first.start(program, {});
        QVERIFY(first.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(answers(socket), 10000);

        // A second start, with an address and without: each hands over and ends at once.
        for (const QStringList &args : {QStringList{"wx7c1a83e6d09f2b15://oauth?code=C&state=1"}, QStringList{}}) {
            QProcess second;
            second.setProcessEnvironment(env);
            second.start(program, args);
            QVERIFY(second.waitForFinished(10000));
            QCOMPARE(second.exitStatus(), QProcess::NormalExit);
            QCOMPARE(second.exitCode(), 0);
            QVERIFY2(!second.readAllStandardError().contains("not available"), "the second copy ran on");
        }
        QCOMPARE(first.state(), QProcess::Running);

        // The first copy ends without tidying up: its lock does not keep the next start out.
        first.kill();
        QVERIFY(first.waitForFinished(5000));
        QProcess next;
        next.setProcessEnvironment(env);
        next.start(program, {});
        QVERIFY(next.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(answers(socket), 10000);
        QCOMPARE(next.state(), QProcess::Running);
        next.kill();
        QVERIFY(next.waitForFinished(5000));
    }
};

QTEST_MAIN(TestSingleInstance)
#include "tst_single_instance.moc"
