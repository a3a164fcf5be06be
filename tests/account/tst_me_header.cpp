// The Me tab's header before the user information answers: what the store knows, never an
// invitation to log in for a user who is logged in, and back to it when the account changes.
#include "account/AccountSession.h"
#include "account/MeViewController.h"
#include "account/MeheaderView.h"
#include "core/UserDefaultsKeys.h"
#include "core/UserIdentity.h"
#include "platform/ui/ImageView.h"
#include "tests/account/AccountTestEnv.h"
#include "tests/support/NetworkIdle.h"

#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>

using namespace AccountTest;

class TestMeHeader final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(env.start()); }
    void cleanupTestCase() { env.stop(); }
    void init()
    {
        clearDefaults();
        env.feedback.reset();
        env.account().clearRoutes();
        env.account().clearRequests();
    }
    void cleanup()
    {
        env.account().releaseStalled();
        env.window.reset();
        QVERIFY(waitForNetworkIdle());
    }

    void storedStateUntilTheUserInformation_data()
    {
        QTest::addColumn<StringMap>("stored");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("loginEnabled");
        QTest::newRow("logged in") << StringMap{{"UID", "80012345"}, {"ISLOGIN", "1"}} << QString() << false;
        QTest::newRow("guest") << StringMap{{"UID", "80012345"}} << QStringLiteral("点击登录") << true;
        QTest::newRow("guest, other value") << StringMap{{"ISLOGIN", "0"}} << QStringLiteral("点击登录") << true;
        QTest::newRow("under review") << StringMap{{"ISLOGIN", "1"}, {"AUDITSTATE", "1"}} << QStringLiteral("游客2308")
                                      << false;
    }

    void storedStateUntilTheUserInformation()
    {
        QFETCH(StringMap, stored);
        QFETCH(QString, title);
        QFETCH(bool, loginEnabled);
        defaults().replaceAll(stored);
        // The service does not answer (slow, or offline for good).
        env.account().setReply("GET", "/user/info", stalled());
        MeViewController *me = openMe();
        QVERIFY(env.account().waitForRequests(1));
        Button *login = me->headerView->loginButton;
        QCOMPARE(login->title(), title);
        QCOMPARE(login->isEnabled(), loginEnabled);
        QCOMPARE(me->headerView->headerImage->imageName(), QStringLiteral("me_header"));
        QTest::mouseClick(login, Qt::LeftButton);
        QCOMPARE(me->navigationController()->viewControllers().size(), loginEnabled ? 2 : 1);
    }

    void accountChangeShowsTheStoredStateAgain()
    {
        defaults().replaceAll({{"UID", "acc-1"}, {"ISLOGIN", "1"}});
        env.account().setReply("GET", "/user/info", FakeReply::envelope(200, "ok", QJsonObject{{"username", "小明"}}));
        MeViewController *me = openMe();
        QSignalSpy shown(me, &MeViewController::userInfoShown);
        QVERIFY(shown.wait(3000));
        QCOMPARE(me->headerView->loginButton->title(), QStringLiteral("小明"));

        // An answer still on its way for the account arrives after the logout: it is not shown.
        env.account().setReply("GET", "/user/info", stalled(QJsonObject{{"username", "小明"}}));
        me->getUserInfo();
        QVERIFY(env.account().waitForRequests(2));
        // The tab shown asks again for the new identifier (refused here, so nothing new is shown).
        env.account().setReply("GET", "/user/info", FakeReply::envelope(401, QString()));
        AccountSession::resetAfterSignOut(
            JXResponseModel::initWithDict(QJsonObject{{"code", 200}, {"data", QJsonObject{{"uid", "anon-2"}}}}));
        QCOMPARE(me->headerView->loginButton->title(), QStringLiteral("点击登录"));
        QVERIFY(me->headerView->loginButton->isEnabled());
        QVERIFY(me->userDict.isEmpty());
        QVERIFY(env.account().waitForRequests(3));
        QCOMPARE(env.account().lastTo("/user/info").header("uid"), QByteArray("anon-2"));
        env.account().releaseStalled();
        QVERIFY(waitForNetworkIdle());
        QCOMPARE(me->headerView->loginButton->title(), QStringLiteral("点击登录"));
        QCOMPARE(shown.size(), 1);

        // A login: the header no longer invites to log in, before its own answer.
        env.account().setReply("GET", "/user/info", stalled());
        QVERIFY(AccountSession::storeLogin(
            JXResponseModel::initWithDict(QJsonObject{{"code", 200}, {"data", QJsonObject{{"uid", "acc-3"}}}})));
        QVERIFY(!me->headerView->loginButton->isEnabled());
        QVERIFY(me->headerView->loginButton->title().isEmpty());
        // ... and asks for the account's information.
        QVERIFY(env.account().waitForRequests(4));
        QCOMPARE(env.account().lastTo("/user/info").header("uid"), QByteArray("acc-3"));
    }

private:
    static FakeReply stalled(const QJsonObject &data = {})
    {
        FakeReply reply = FakeReply::envelope(200, "ok", data);
        reply.stall = true;
        return reply;
    }
    MeViewController *openMe()
    {
        auto *me = new MeViewController;
        showInWindow(env.freshWindow(), me);
        return me;
    }

    ScreenTestEnv env;
};

QTEST_MAIN(TestMeHeader)
#include "tst_me_header.moc"
