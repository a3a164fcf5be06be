/*
 * Drives ActivationService and SwitchService against fake services, checking how an anonymous
 * identifier is fetched, retried and stored under "UID", and how the switches are fetched once one
 * is there. Each test scripts the replies, starts the service, then waits on a signal, a pending
 * retry or a request count. The services and the store are shared by the whole process, so init()
 * puts them back before each test and cleanup() lets the network go quiet after it. Calling
 * retry() directly stands in for the timer firing, so the long pauses need not be sat out.
 */
#include "core/ActivationService.h"
#include "core/JXNetworkingRequestManager.h"
#include "core/SwitchService.h"
#include "core/UserDefaults.h"
#include "fakes/FakeService.h"
#include "tests/support/NetworkIdle.h"
#include "tests/support/RecordingFeedback.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonObject>
#include <QJsonValue>
#include <QSignalSpy>
#include <QTest>
#include <sys/stat.h>

namespace {
// Served by account(); the two paths below are served by data(), so activation attempts and switch
// fetches are counted apart.
const QByteArray kActivate = "/launch/on_activate";
const QByteArray kSwitches = "/api/sw/service";
const QByteArray kVersion = "/api/sw/GetVersionStat";

// A successful envelope carrying the identifier. An empty or blank uid still makes a well-formed
// answer, which the table of unusable answers relies on.
FakeReply uidReply(const QString &uid)
{
    return FakeReply::envelope(200, QStringLiteral("ok"), QJsonObject{{QStringLiteral("uid"), uid}});
}

} // namespace

class TestActivation final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void retriesEveryTwoSecondsUntilStored();
    void failuresBackOffWithOneMessage_data();
    void failuresBackOffWithOneMessage();
    void answersWithoutIdentifierRetry_data();
    void answersWithoutIdentifierRetry();
    void loginDuringRequestIsKept();
    void loginDuringPauseStopsRetrying();
    void switchesStored();
    void unchangedSwitchesLeaveTheStoreAlone();
    void waitersRunOnceStoredWithOverlay();
    void waiterWithDeadContextIsDropped();

private:
    FakeServices m_services;
    // Handed to the request manager by pointer, so cleanupTestCase() detaches it before this
    // object is destroyed.
    RecordingFeedback m_feedback;
    ActivationService &activation = ActivationService::shared();
};

void TestActivation::initTestCase()
{
    // A failed start leaves the function here, and Qt Test then skips the test functions.
    QVERIFY(m_services.start());
    m_services.installEnvironment();
    JXNetworkingRequestManager::sharedJXNetworkingRequestManager()->setFeedback(&m_feedback);
}

void TestActivation::cleanupTestCase()
{
    activation.reset();
    JXNetworkingRequestManager::sharedJXNetworkingRequestManager()->setFeedback(nullptr);
}

void TestActivation::init()
{
    activation.reset();
    // An identifier left by an earlier test would end the retries that this one wants to see.
    UserDefaults::standardUserDefaults().removeObjectForKey(QStringLiteral("UID"));
    m_services.account().clearRoutes();
    m_services.account().clearRequests();
    m_services.data().clearRoutes();
    m_services.data().clearRequests();
    // Storing an identifier sets off both of these fetches, so tests that care only about
    // activation still need an answer ready for them.
    m_services.data().setReply("GET", kSwitches, FakeReply::envelope(200, "ok", QJsonObject{}));
    m_services.data().setReply("GET", kVersion, FakeReply::envelope(200, "ok", QJsonObject{{"state", "1"}}));
    m_feedback.reset();
}

void TestActivation::cleanup()
{
    // A stored identifier fetches the switches; their answers must land in the test that asked,
    // not in the next one's spies and request log.
    QVERIFY(waitForNetworkIdle());
}

void TestActivation::retriesEveryTwoSecondsUntilStored()
{
    m_services.account().setReply("GET", kActivate, FakeReply::raw("down", "text/plain", 503));
    // A spy records only what is emitted after it is made, so it has to exist before createUID().
    QSignalSpy ready(&activation, &ActivationService::uidReady);

    activation.createUID();
    activation.createUID(); // already running: no second request
    // A pending retry means the first request has already failed. A count of 1 after that shows
    // the second createUID() call sent nothing.
    QTRY_VERIFY_WITH_TIMEOUT(activation.isRetryPending(), 5000);
    QCOMPARE(m_services.account().requestCount(), 1);
    QCOMPARE(activation.retryTimer().interval(), 2000);
    QVERIFY(activation.retryTimer().isSingleShot());
    activation.createUID(); // a pause is running: it is not cut short
    QCOMPARE(m_services.account().requestCount(), 1);

    // Each pause ends in a new attempt, and a failed one waits again.
    activation.retry();
    // Counts run on from init(), so 2 means one request beyond the first. The failure is awaited
    // separately, because the request arriving does not mean its answer has been handled.
    QVERIFY(m_services.account().waitForRequests(2));
    QTRY_VERIFY_WITH_TIMEOUT(activation.isRetryPending(), 5000);
    QVERIFY(ActivationService::storedUid().isEmpty());

    // The reply is swapped during the pause, so the next attempt is the first to see an
    // identifier.
    m_services.account().setReply("GET", kActivate, uidReply("anon-42"));
    activation.retry();
    QTRY_COMPARE_WITH_TIMEOUT(ready.count(), 1, 5000);
    QCOMPARE(ready.at(0).at(0).toString(), "anon-42");
    QCOMPARE(ActivationService::storedUid(), "anon-42");
    QVERIFY(!activation.isRetryPending());
    // Two failed attempts and the successful one.
    QCOMPARE(m_services.account().requestCount(), 3);
    // The activation asks without the overlay.
    QCOMPARE(m_feedback.loadingShown, 0);
}

void TestActivation::failuresBackOffWithOneMessage_data()
{
    QTest::addColumn<FakeReply>("reply");
    // The full list of messages expected after all eight failures, not after each one.
    QTest::addColumn<QStringList>("errors");
    // The message is the envelope's own text. The plain 503 below carries no envelope and must
    // stay silent.
    QTest::newRow("refused") << FakeReply::envelope(500, "服务繁忙") << QStringList{"服务繁忙"};
    QTest::newRow("unreachable") << FakeReply::raw("down", "text/plain", 503) << QStringList{};
}

void TestActivation::failuresBackOffWithOneMessage()
{
    QFETCH(FakeReply, reply);
    QFETCH(QStringList, errors);
    m_services.account().setReply("GET", kActivate, reply);
    activation.createUID();
    // The first pause runs on its own.
    QVERIFY(m_services.account().waitForRequests(2, 5000));

    // Then each pause is twice the last, up to a minute.
    const QList<int> pauses = {4000, 8000, 16000, 32000, 60000, 60000};
    // The 2000 ms pause has already run, so i = 0 finds 4000 and sends request 3, and i = 5 sends
    // request 8. Doubling 32000 would give 64000, which is held at 60000; the second 60000 shows
    // that the limit stays put.
    for (int i = 0; i < pauses.size(); ++i) {
        // The next interval can be read only once the previous attempt has failed, so this wait
        // must come before the comparison.
        QTRY_VERIFY_WITH_TIMEOUT(activation.isRetryPending(), 5000);
        QCOMPARE(activation.retryTimer().interval(), pauses[i]);
        activation.retry();
        QVERIFY(m_services.account().waitForRequests(3 + i));
    }
    // Lets the eighth failure arrive, so that a repeated message would be in the list by now.
    QTRY_VERIFY_WITH_TIMEOUT(activation.isRetryPending(), 5000);
    QCOMPARE(m_feedback.errors, errors);

    // Any stored identifier ends the retries.
    UserDefaults::standardUserDefaults().setObject("login-9", "UID");
    const int sent = m_services.account().requestCount();
    activation.retry();
    QVERIFY(!activation.isRetryPending());
    // A request just sent may not have reached the fake yet, so the count below could not rule it
    // out alone.
    QVERIFY(!activation.isRequestInFlight());
    QCOMPARE(m_services.account().requestCount(), sent);
}

// Answers that arrive but hold no usable identifier. Each must lead to a retry just as an
// unreachable service does.
void TestActivation::answersWithoutIdentifierRetry_data()
{
    QTest::addColumn<FakeReply>("reply");
    QTest::newRow("no uid") << FakeReply::envelope(200, "ok", QJsonObject{});
    QTest::newRow("empty uid") << uidReply("");
    // Not empty, so a plain length check would let it through.
    QTest::newRow("blank uid") << uidReply("   ");
    QTest::newRow("uid not text") << FakeReply::envelope(200, "ok", QJsonObject{{"uid", QJsonObject{}}});
    QTest::newRow("data not an object") << FakeReply::envelope(200, "ok", QJsonValue("abc"));
    // The uid is well formed here, but it must be ignored because the code is not 200.
    QTest::newRow("other code") << FakeReply::envelope(500, "busy", QJsonObject{{"uid", "x"}});
    QTest::newRow("not json") << FakeReply::raw("<html>", "text/html");
}

void TestActivation::answersWithoutIdentifierRetry()
{
    QFETCH(FakeReply, reply);
    m_services.account().setReply("GET", kActivate, reply);
    activation.createUID();
    QTRY_VERIFY_WITH_TIMEOUT(activation.isRetryPending(), 5000);
    // The key must be absent altogether, not present with an empty value.
    QVERIFY(!UserDefaults::standardUserDefaults().hasObjectForKey("UID"));
    QCOMPARE(m_services.data().count(kSwitches), 0);
}

void TestActivation::loginDuringRequestIsKept()
{
    FakeReply slow = uidReply("anon-1");
    // Holds the answer back until releaseStalled(), which leaves room to log in while the request
    // is open.
    slow.stall = true;
    m_services.account().setReply("GET", kActivate, slow);
    QSignalSpy ready(&activation, &ActivationService::uidReady);

    activation.createUID();
    // The login has to come after the request has gone out; stored earlier, it would not test a
    // late answer meeting an identifier already there.
    QVERIFY(m_services.account().waitForRequests(1));
    UserDefaults::standardUserDefaults().setObject("login-7", "UID");
    m_services.account().releaseStalled();

    QTRY_COMPARE_WITH_TIMEOUT(ready.count(), 1, 5000);
    // The late "anon-1" must not overwrite the login, and uidReady reports the value in the store
    // rather than the one in the answer.
    QCOMPARE(ActivationService::storedUid(), "login-7");
    QCOMPARE(ready.at(0).at(0).toString(), "login-7");
}

void TestActivation::loginDuringPauseStopsRetrying()
{
    m_services.account().setReply("GET", kActivate, FakeReply::raw("", "text/plain", 502));
    activation.createUID();
    QTRY_VERIFY_WITH_TIMEOUT(activation.isRetryPending(), 5000);

    UserDefaults::standardUserDefaults().setObject("login-8", "UID");
    activation.retry();
    QVERIFY(!activation.isRetryPending());
    QVERIFY(!activation.isRequestInFlight());
    QCOMPARE(m_services.account().requestCount(), 1);
    QCOMPARE(ActivationService::storedUid(), "login-8");
    // The switches are fetched even though the identifier came from a login and not from an
    // activation answer.
    QTRY_COMPARE_WITH_TIMEOUT(m_services.data().count(kSwitches), 1, 5000);
}

void TestActivation::switchesStored()
{
    // Mixes texts, a whole number and a fraction, and leaves out online_service_info, to show how
    // each is stored.
    m_services.data().setReply("GET", kSwitches,
                               FakeReply::envelope(200, "ok",
                                                   QJsonObject{{"xiansuo_login", "1"},
                                                               {"apple_login", 0},
                                                               {"service", "客服"},
                                                               {"online_service", "1"},
                                                               {"service_info", "wx-help"},
                                                               {"is_show_video", 1.5}}));
    m_services.data().setReply("GET", kVersion, FakeReply::envelope(200, "ok", QJsonObject{{"state", 1}}));
    m_services.account().setReply("GET", kActivate, uidReply("anon-9"));
    QSignalSpy switches(&SwitchService::shared(), &SwitchService::switchesStored);
    QSignalSpy version(&SwitchService::shared(), &SwitchService::versionStateStored);

    activation.createUID();
    // Two separate requests, so the test waits for both signals and assumes no order between them.
    QTRY_VERIFY_WITH_TIMEOUT(switches.count() == 1 && version.count() == 1, 5000);
    // Fetched once, after the identifier was stored, and sent with it.
    QCOMPARE(m_services.data().count(kSwitches), 1);
    QCOMPARE(m_services.data().count(kVersion), 1);
    for (const FakeRequest &request : m_services.data().requests())
        QCOMPARE(request.header("uid"), QByteArray("anon-9"));

    UserDefaults &defaults = UserDefaults::standardUserDefaults();
    // Some switches are stored under another name: xiansuo_login becomes PAYSW, apple_login
    // becomes ApplePAYSW and state becomes AUDITSTATE.
    QCOMPARE(defaults.stringForKey("PAYSW"), "1");
    QCOMPARE(defaults.stringForKey("ApplePAYSW"), "0");
    QCOMPARE(defaults.stringForKey("service"), "客服");
    QCOMPARE(defaults.stringForKey("service_info"), "wx-help");
    QCOMPARE(defaults.stringForKey("online_service_info"), ""); // missing: stored empty
    // Numbers are stored as text: 1.5 gets two decimals, while the whole number 0 above is stored
    // as "0".
    QCOMPARE(defaults.stringForKey("is_show_video"), "1.50");
    QCOMPARE(defaults.stringForKey("AUDITSTATE"), "1");
}

void TestActivation::unchangedSwitchesLeaveTheStoreAlone()
{
    // Every launch fetches the same switches; rewriting them puts disk writes on the main thread
    // before the first screen is drawn.
    m_services.data().setReply(
        "GET", kSwitches, FakeReply::envelope(200, "ok", QJsonObject{{"xiansuo_login", "1"}, {"service", "客服"}}));
    m_services.data().setReply("GET", kVersion, FakeReply::envelope(200, "ok", QJsonObject{{"state", 1}}));
    QSignalSpy switches(&SwitchService::shared(), &SwitchService::switchesStored);
    QSignalSpy version(&SwitchService::shared(), &SwitchService::versionStateStored);
    SwitchService::shared().getSw();
    SwitchService::shared().getVersionState();
    QTRY_VERIFY_WITH_TIMEOUT(switches.count() == 1 && version.count() == 1, 5000);
    UserDefaults &defaults = UserDefaults::standardUserDefaults();
    // Flushes the first round to disk, so the inode taken below belongs to the finished file.
    defaults.synchronize();
    const QString path = defaults.filePath();
    QFileInfo before(path);
    QVERIFY(before.exists());
    // The struct keyword is required, since the function stat hides the type of the same name. The
    // empty braces zero the fields.
    struct stat first
    {
    };
    QCOMPARE(::stat(QFile::encodeName(path).constData(), &first), 0);

    SwitchService::shared().getSw();
    SwitchService::shared().getVersionState();
    // The signals fire even when nothing changed, which is how the test knows the second answers
    // were handled.
    QTRY_VERIFY_WITH_TIMEOUT(switches.count() == 2 && version.count() == 2, 5000);
    // Pushes out any write still waiting; otherwise an equal inode might only mean the write had
    // not happened yet.
    defaults.synchronize();
    QCoreApplication::processEvents();
    // The store is written through a new file renamed over the old: the same inode means untouched.
    struct stat second
    {
    };
    QCOMPARE(::stat(QFile::encodeName(path).constData(), &second), 0);
    QCOMPARE(second.st_ino, first.st_ino);
    QCOMPARE(defaults.stringForKey("PAYSW"), "1");
    QCOMPARE(defaults.stringForKey("service"), "客服");
    QCOMPARE(defaults.stringForKey("AUDITSTATE"), "1");

    // A changed switch is stored.
    m_services.data().setReply(
        "GET", kSwitches, FakeReply::envelope(200, "ok", QJsonObject{{"xiansuo_login", "0"}, {"service", "客服"}}));
    SwitchService::shared().getSw();
    // The spy has counted since the start of the test, so this is the third fetch.
    QTRY_VERIFY_WITH_TIMEOUT(switches.count() == 3, 5000);
    QCOMPARE(defaults.stringForKey("PAYSW"), "0");
}

void TestActivation::waitersRunOnceStoredWithOverlay()
{
    m_services.account().setReply("GET", kActivate, FakeReply::raw("", "text/plain", 500));
    activation.createUID();
    QTRY_VERIFY_WITH_TIMEOUT(activation.isRetryPending(), 5000);

    int ran = 0;
    // The waiter is tied to this object's life; the next test destroys it early.
    QObject context;
    m_services.account().setReply("GET", kActivate, uidReply("anon-3"));
    activation.whenUidReady(&context, [&] { ++ran; });
    // The waiter asks at once instead of sitting out the pause, under the overlay.
    QCOMPARE(m_feedback.loadingShown, 1);
    QCOMPARE(m_feedback.visible.size(), 1);
    // The answer can arrive only through the event loop, which has not run since the call.
    QCOMPARE(ran, 0);
    QTRY_COMPARE_WITH_TIMEOUT(ran, 1, 5000);
    QVERIFY(m_feedback.visible.isEmpty());
    // The failed attempt and the one the waiter started.
    QCOMPARE(m_services.account().requestCount(), 2);

    // With an identifier the action runs at once.
    activation.whenUidReady(&context, [&] { ++ran; });
    // Checked without waiting, so the action must run inside the call. The overlay count below
    // stays at 1 because nothing is fetched.
    QCOMPARE(ran, 2);
    QCOMPARE(m_feedback.loadingShown, 1);
}

void TestActivation::waiterWithDeadContextIsDropped()
{
    FakeReply slow = uidReply("anon-4");
    slow.stall = true;
    m_services.account().setReply("GET", kActivate, slow);
    int ran = 0;
    // Held by pointer so that it can be destroyed while the request is still open.
    auto context = std::make_unique<QObject>();
    activation.whenUidReady(context.get(), [&] { ++ran; });
    QVERIFY(m_services.account().waitForRequests(1));
    context.reset();
    QSignalSpy ready(&activation, &ActivationService::uidReady);
    m_services.account().releaseStalled();
    // The activation still completes although its only waiter is gone, and the overlay raised for
    // that waiter is taken down.
    QTRY_COMPARE_WITH_TIMEOUT(ready.count(), 1, 5000);
    QCOMPARE(ran, 0);
    QVERIFY(m_feedback.visible.isEmpty());
}

QTEST_MAIN(TestActivation)
#include "tst_activation.moc"
