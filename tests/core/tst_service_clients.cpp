#include "core/AppSettings.h"
#include "core/JXKeychainUtils.h"
#include "core/JXNetworkError.h"
#include "core/JXRequest.h"
#include "core/RequestScope.h"
#include "core/ServiceClients.h"
#include "core/UserDefaults.h"
#include "core/UserIdentity.h"
#include "fakes/FakeService.h"
#include "tests/support/RecordingFeedback.h"

#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTest>

#include <type_traits>

// A request is described once and sent once: it can be handed on, never copied.
static_assert(!std::is_copy_constructible_v<JXRequest> && std::is_move_constructible_v<JXRequest>);

namespace {
constexpr RequestSlot kChange{"change"};

bool networkIdle()
{
    return QTest::qWaitFor(
        [] { return JXBaseNetworking::networkAccessManager().findChildren<QNetworkReply *>().isEmpty(); }, 10'000);
}
} // namespace

// The clients of the two services: the headers a request carries, and the options a request scope
// keeps (one change at a time, an outcome that is not known, the user identifier).
class TestServiceClients final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void headersFollowTheClientNotTheAddress_data();
    void headersFollowTheClientNotTheAddress();
    void oneChangeAtATime();
    void unknownOutcomeAsksAgain_data();
    void unknownOutcomeAsksAgain();
    void answerForAnotherIdentifierIsDropped();

private:
    FakeServices m_services;
    RecordingFeedback m_feedback;
    QByteArray m_savedData;
};

void TestServiceClients::initTestCase()
{
    QVERIFY(m_services.start());
    m_services.installEnvironment();
    JXNetworkingRequestManager::sharedJXNetworkingRequestManager()->setFeedback(&m_feedback);
    QFile::remove(AppSettings::homeDirectory() + "/userdefaults.ini");
    UserDefaults::resetStandardUserDefaults();
    JXKeychainUtils::forgetCachedUUIDForTesting();
    m_savedData = qgetenv("NOMVARA_DATA_URL");
}

void TestServiceClients::init()
{
    m_feedback.reset();
    for (FakeService *service : {&m_services.data(), &m_services.account()}) {
        service->clearRequests();
        service->clearRoutes();
    }
    JXBaseNetworking::setTimeouts(30'000, 5'000);
}

void TestServiceClients::cleanup()
{
    qputenv("NOMVARA_DATA_URL", m_savedData);
    m_services.data().releaseStalled();
    m_services.account().releaseStalled();
    QVERIFY(networkIdle());
    JXBaseNetworking::setTimeouts(30'000, 5'000);
}

void TestServiceClients::headersFollowTheClientNotTheAddress_data()
{
    QTest::addColumn<bool>("account");
    QTest::newRow("data service under the account address") << false;
    QTest::newRow("account service") << true;
}

// The data service may live under the account service's address: its requests still carry only
// the common headers, never the account service's own fields.
void TestServiceClients::headersFollowTheClientNotTheAddress()
{
    QFETCH(bool, account);
    UserIdentity::setUid("u-7");
    qputenv("NOMVARA_DATA_URL", (AppSettings::accountUrl() + "/fasting").toUtf8());
    FakeService &service = m_services.account();
    const QByteArray path = account ? QByteArray("/user/info") : QByteArray("/fasting/api/home/findPlanEntity");
    service.setReply("GET", path, FakeReply::envelope(200));

    bool answered = false;
    QObject caller;
    JXRequest request =
        account ? AccountClient::get(AccountPaths::userInfo) : DataClient::get(DataPaths::findPlanEntity);
    request.caller(&caller).onDone([&](bool) { answered = true; }).send();
    QTRY_VERIFY_WITH_TIMEOUT(answered, 10'000);

    const FakeRequest sent = service.lastRequest();
    QCOMPARE(sent.path, path);
    QCOMPARE(sent.header("uid"), QByteArray("u-7"));
    QVERIFY(sent.hasHeader("CustomOnlyKey"));
    for (const char *name : {"param", "app_id", "os"})
        QVERIFY2(sent.hasHeader(name) == account, name);
}

// A second change with the same key while the first is on its way is not sent; once the first
// ended the key is free again.
void TestServiceClients::oneChangeAtATime()
{
    FakeReply held = FakeReply::envelope(200);
    held.stall = true;
    m_services.data().setReply("POST", "/api/home/startPlanning", held);
    QObject screen;
    RequestScope *scope = RequestScope::of(&screen);
    QStringList heard;
    const auto sendOne = [&](const QString &name) {
        DataClient::post(DataPaths::startPlanning)
            .caller(&screen)
            .oneAtATime(kChange)
            .loadingOverlay()
            .onDone([&heard, name](bool accepted) { heard << name + (accepted ? ":ok" : ":failed"); })
            .send();
    };
    sendOne("first");
    QVERIFY(scope->isBusy(kChange));
    sendOne("second");
    QVERIFY(m_services.data().waitForRequests(1));
    QCOMPARE(m_feedback.loadingShown, 1);
    m_services.data().releaseStalled();
    QTRY_COMPARE(heard, QStringList{"first:ok"});
    QVERIFY(!scope->isBusy(kChange));
    QCOMPARE(m_services.data().requestsTo("/api/home/startPlanning").size(), 1);

    m_services.data().setReply("POST", "/api/home/startPlanning", FakeReply::envelope(200));
    sendOne("third");
    QTRY_COMPARE(heard, (QStringList{"first:ok", "third:ok"}));
}

void TestServiceClients::unknownOutcomeAsksAgain_data()
{
    QTest::addColumn<bool>("timedOut");
    QTest::addColumn<bool>("asked");
    QTest::newRow("no answer in time: may have been made") << true << true;
    QTest::newRow("service not reached: not made") << false << false;
}

// A change that got no answer may have been made: the policy asks again instead of reporting a
// failure. One that never reached the service is a plain failure.
void TestServiceClients::unknownOutcomeAsksAgain()
{
    QFETCH(bool, timedOut);
    QFETCH(bool, asked);
    FakeReply held = FakeReply::envelope(200);
    held.stall = true;
    m_services.data().setReply("POST", "/api/home/startPlanning", held);
    if (timedOut)
        JXBaseNetworking::setTimeouts(30'000, 300);
    else
        qputenv("NOMVARA_DATA_URL", "http://127.0.0.1:1");
    QObject screen;
    bool askedAgain = false;
    bool failed = false;
    bool ended = false;
    DataClient::post(DataPaths::startPlanning)
        .caller(&screen)
        .whenOutcomeUnknown([&] { askedAgain = true; })
        .onFailure([&](const JXResponseModel &) { failed = true; })
        .onDone([&](bool) { ended = true; })
        .send();
    QTRY_VERIFY_WITH_TIMEOUT(ended, 10'000);
    QCOMPARE(askedAgain, asked);
    QCOMPARE(failed, !asked);
}

// An answer asked for one user is not handed to a screen once another user is stored.
void TestServiceClients::answerForAnotherIdentifierIsDropped()
{
    UserIdentity::setUid("old-user");
    FakeReply held = FakeReply::envelope(200);
    held.stall = true;
    m_services.data().setReply("GET", "/api/home/findPlanEntity", held);
    QObject screen;
    RequestScope scope(&screen);
    QStringList heard;
    DataClient::get(DataPaths::findPlanEntity)
        .caller(&screen)
        .loadingOverlay()
        .onDone([&](bool) { heard << "old"; })
        .send();
    QVERIFY(m_services.data().waitForRequests(1));
    UserIdentity::setUid("new-user");
    m_services.data().releaseStalled();
    QTRY_VERIFY_WITH_TIMEOUT(m_feedback.visible.isEmpty(), 10'000);
    QVERIFY(networkIdle());
    QVERIFY(heard.isEmpty());

    m_services.data().setReply("GET", "/api/home/findPlanEntity", FakeReply::envelope(200));
    DataClient::get(DataPaths::findPlanEntity).caller(&screen).onDone([&](bool) { heard << "new"; }).send();
    QTRY_COMPARE(heard, QStringList{"new"});
}

QTEST_MAIN(TestServiceClients)
#include "tst_service_clients.moc"
