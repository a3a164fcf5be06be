// One running copy per app folder: a second start hands what it was started with to the running
// copy and ends; a copy that is gone leaves nothing in the way.
#include "app/SingleInstance.h"
#include "platform/services/UrlEntryServer.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <memory>
#include <optional>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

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

constexpr uid_t kOtherUser = 65534;

sockaddr_un socketAddress(const QString &path)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(path);
    memcpy(address.sun_path, name.constData(), std::min<size_t>(name.size(), sizeof address.sun_path - 1));
    return address;
}

// A child process running as another user: `run` gets the write end of a pipe to report on and
// returns the child's exit code. Only calls that are safe after fork belong in it.
template <typename F> pid_t asOtherUser(int report, F run)
{
    const pid_t child = ::fork();
    if (child == 0) {
        if (::setgid(kOtherUser) != 0 || ::setuid(kOtherUser) != 0)
            ::_exit(90);
        ::alarm(20); // never outlives the test
        ::_exit(run(report));
    }
    return child;
}

char readReport(int fd)
{
    char c = 0;
    return ::read(fd, &c, 1) == 1 ? c : 0;
}

// The child's next report, waited for while this thread handles events.
char awaitReport(int fd)
{
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
    char c = 0;
    QTest::qWaitFor([&] { return ::read(fd, &c, 1) == 1; }, 20'000);
    return c;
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

    void lockFileIsPrivate()
    {
        QTemporaryDir home;
        const mode_t saved = ::umask(0);
        SingleInstance instance(home.path());
        const SingleInstance::Lock taken = instance.lock();
        ::umask(saved);
        QCOMPARE(taken, SingleInstance::Lock::Taken);
        struct stat st
        {
        };
        QCOMPARE(::stat(QFile::encodeName(SingleInstance::lockFilePath(home.path())).constData(), &st), 0);
        QCOMPARE(st.st_mode & 0777, mode_t(0600));
    }

    // Another user listening first under a name in the shared temporary folder (the name an
    // earlier version used, which anyone could guess) neither keeps the app from listening nor
    // gets the address.
    void handOverIgnoresANameTakenInTheTemporaryFolder()
    {
        QTemporaryDir home;
        ScopedHome scoped(home.path());
        const QByteArray digest = QCryptographicHash::hash(QDir::cleanPath(QDir(home.path()).absolutePath()).toUtf8(),
                                                           QCryptographicHash::Sha1)
                                      .toHex()
                                      .left(12);
        QLocalServer squatter;
        const QString guessed = QStringLiteral("nomvara-url-%1-%2").arg(::getuid()).arg(QString::fromLatin1(digest));
        QLocalServer::removeServer(guessed);
        QVERIFY(squatter.listen(guessed));
        QSignalSpy taken(&squatter, &QLocalServer::newConnection);

        UrlEntryServer server;
        QVERIFY(server.listen());
        QSignalSpy urls(&server, &UrlEntryServer::urlReceived);
        const QUrl url(QStringLiteral("wx7c1a83e6d09f2b15://oauth?code=AUTH-3&state=1"));
        auto sent = offThread([url] { return SingleInstance::handToRunningCopy(url, 3000); });
        QTRY_VERIFY_WITH_TIMEOUT(sent->has_value(), 5000);
        QCOMPARE(sent->value(), SingleInstance::HandOver::Delivered);
        QCOMPARE(urls.size(), 1);
        QCOMPARE(taken.size(), 0);
    }

    // The app folder left open to others, and another user listening there: the address is not
    // handed to it.
    void handOverRefusesAListenerOfAnotherUser()
    {
        if (::geteuid() != 0)
            QSKIP("needs to start a process as another user");
        QTemporaryDir home;
        QCOMPARE(::chmod(QFile::encodeName(home.path()).constData(), 0777), 0);
        ScopedHome scoped(home.path());
        const sockaddr_un address = socketAddress(UrlEntryServer::socketName());
        int report[2];
        QCOMPARE(::pipe(report), 0);
        const pid_t child = asOtherUser(report[1], [&address](int out) {
            const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
            if (::bind(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0 || ::listen(fd, 8) != 0)
                return 91;
            (void)::write(out, "L", 1);
            const int connection = ::accept(fd, nullptr, nullptr);
            char buffer[512];
            const ssize_t n = ::read(connection, buffer, sizeof buffer);
            (void)::send(connection, "ok\n", 3, MSG_NOSIGNAL);
            (void)::write(out, n > 0 ? "T" : "N", 1); // took something, or nothing
            return 0;
        });
        ::close(report[1]);
        QCOMPARE(readReport(report[0]), 'L');

        const QUrl url(QStringLiteral("wx7c1a83e6d09f2b15://oauth?code=AUTH-4&state=1"));
        QCOMPARE(SingleInstance::handToRunningCopy(url, 1000), SingleInstance::HandOver::NoAnswer);
        const char took = awaitReport(report[0]);
        ::close(report[0]);
        ::waitpid(child, nullptr, 0);
        QCOMPARE(took, 'N');
    }

    // Another user reaching the running copy's socket (a folder and socket left open to others):
    // what it sends is not taken.
    void entryRefusesAnotherUser()
    {
        if (::geteuid() != 0)
            QSKIP("needs to start a process as another user");
        QTemporaryDir home;
        QCOMPARE(::chmod(QFile::encodeName(home.path()).constData(), 0777), 0);
        ScopedHome scoped(home.path());
        UrlEntryServer server;
        QVERIFY(server.listen());
        QCOMPARE(::chmod(QFile::encodeName(UrlEntryServer::socketName()).constData(), 0777), 0);
        QSignalSpy urls(&server, &UrlEntryServer::urlReceived);
        QSignalSpy shows(&server, &UrlEntryServer::showRequested);
        const sockaddr_un address = socketAddress(UrlEntryServer::socketName());
        int report[2];
        QCOMPARE(::pipe(report), 0);
        const pid_t child = asOtherUser(report[1], [&address](int out) {
            const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
            if (::connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0) {
                (void)::write(out, "C", 1); // could not connect at all
                return 0;
            }
            const char line[] = "wx7c1a83e6d09f2b15://oauth?code=FORGED&state=1\n\n";
            (void)::send(fd, line, sizeof line - 1, MSG_NOSIGNAL);
            char answer[8];
            const ssize_t n = ::read(fd, answer, sizeof answer);
            (void)::write(out, n > 0 ? "A" : "N", 1); // answered, or closed unanswered
            return 0;
        });
        ::close(report[1]);
        const char seen = awaitReport(report[0]);
        ::close(report[0]);
        ::waitpid(child, nullptr, 0);
        QCOMPARE(seen, 'N');
        QCOMPARE(urls.size(), 0);
        QCOMPARE(shows.size(), 0);
    }

    void nobodyListeningIsNoAnswer()
    {
        QTemporaryDir home;
        ScopedHome scoped(home.path());
        QCOMPARE(SingleInstance::handToRunningCopy(QUrl(), 300), SingleInstance::HandOver::NoAnswer);
    }

    void twoProgramsOnOneHome_data()
    {
        QTest::addColumn<QString>("spelling"); // how the second start names the same folder
        QTest::newRow("as the first") << "same";
        QTest::newRow("trailing slash") << "slash";
        QTest::newRow("symbolic link") << "link";
    }

    void twoProgramsOnOneHome()
    {
        QFETCH(QString, spelling);
        const QString program = QCoreApplication::applicationDirPath() + QStringLiteral("/nomvara");
        QVERIFY2(QFileInfo(program).isExecutable(), qPrintable(program));
        QTemporaryDir home;
        QTemporaryDir links;
        QString secondHome = home.path();
        if (spelling == QLatin1String("slash"))
            secondHome += QLatin1Char('/');
        if (spelling == QLatin1String("link")) {
            secondHome = links.filePath(QStringLiteral("home"));
            QVERIFY(QFile::link(home.path(), secondHome));
        }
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
        QProcessEnvironment secondEnv = env;
        secondEnv.insert("NOMVARA_HOME", secondHome);
        for (const QStringList &args : {QStringList{"wx7c1a83e6d09f2b15://oauth?code=C&state=1"}, QStringList{}}) {
            QProcess second;
            second.setProcessEnvironment(secondEnv);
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
