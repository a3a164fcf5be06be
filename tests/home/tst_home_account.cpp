// The home tab when the account changes under it, and when a phase switch does not go through.
#include "tests/support/ScreenTestEnv.h"

#include "account/AccountSession.h"
#include "app/AppDelegate.h"
#include "core/UserDefaults.h"
#include "core/UserIdentity.h"
#include "core/ui/JKBaseNavgationController.h"
#include "home/HomeViewController.h"
#include "home/cards/homeOneTableViewCell.h"
#include "home/header/HomeRingView.h"
#include "home/header/homeHeaderView.h"
#include "platform/ui/Button.h"
#include "platform/ui/TabBarController.h"

#include <QJsonDocument>
#include <QLabel>
#include <QTest>
#include <QTimer>

namespace {
const QByteArray kPlan = "/api/home/findPlanEntity";
const QByteArray kWaterPath = "/api/water/getWaterInfo";
const QByteArray kFast = R"({"plan_id":"16","title":"16:8 轻断食","mod":"1","type":"1","button":"开始进食",
    "current_duration":600,"current_remaining":7200,"current_time_dot":"0.1",
    "create_at":"2024-03-01 07:50:00","estimated_end":"2024-03-01 23:50:00"})";
const QByteArray kWater = R"({"finish_num":"800","water_total":"2000","current_weight":"65.5"})";
const QString kNoPlan = QStringLiteral("暂无进行中的计划");
const QByteArray kGuestWater = R"({"finish_num":"0","water_total":"2000","current_weight":"72.0"})";

JXResponseModel signOutReply(const QString &uid)
{
    return JXResponseModel::initWithDict(
        QJsonObject{{"code", 200}, {"message", "ok"}, {"data", QJsonObject{{"uid", uid}}}});
}
} // namespace

Q_DECLARE_METATYPE(FakeReply)

class TestHomeAccount final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        env.recordNavigation();
        QVERIFY(env.start());
        AppDelegate::registerScreens();
        UserDefaults::standardUserDefaults().setOn(StoredKey::HomeTipShown);
    }
    void cleanupTestCase() { env.stop(); }
    void init()
    {
        env.newCase();
        env.account().clearRoutes();
        UserIdentity::setUid(QStringLiteral("acc-1"));
        UserDefaults::standardUserDefaults().setOn(StoredKey::IsLogin);
        env.reply("GET", kPlan, kFast);
        env.reply("GET", kWaterPath, kWater);
    }
    void cleanup()
    {
        env.data().releaseStalled();
        if (Alert *a = env.alert())
            delete a;
        env.window->setRootViewController(new ViewController);
        QTRY_VERIFY(home.isNull());
        QVERIFY(waitForNetworkIdle());
    }

    void logoutLeavesNothingOfTheOldAccount()
    {
        open();
        QCOMPARE(home->titleL()->text(), QStringLiteral("16:8 轻断食"));

        // The new identifier has no plan: the service refuses the current plan.
        env.services.data().setReply("GET", kPlan, FakeReply::envelope(400, QString()));
        env.reply("GET", kWaterPath, kGuestWater);
        env.data().clearRequests();
        AccountSession::resetAfterSignOut(signOutReply(QStringLiteral("anon-2")));

        // At once nothing of the old fast is shown ...
        QVERIFY(home->plan().isEmpty());
        QVERIFY(home->titleL()->text().isEmpty());
        QVERIFY(home->waterDict().isEmpty());
        auto *water = qobject_cast<homeOneTableViewCell *>(home->cell("homeOneTableViewCell"));
        QVERIFY(water);
        QCOMPARE(water->yijingWater()->text(), QStringLiteral("ml"));
        // ... and the tab shown asks again, for the new identifier only.
        QTRY_VERIFY_WITH_TIMEOUT(env.count(kPlan) >= 1 && env.count(kWaterPath) >= 1, 5000);
        QVERIFY(waitForNetworkIdle());
        for (const QByteArray &path : {kPlan, kWaterPath})
            for (const FakeRequest &r : env.requests(path))
                QCOMPARE(r.header("uid"), QByteArray("anon-2"));
        QVERIFY(home->plan().isEmpty());
        QCOMPARE(home->titleL()->text(), kNoPlan);
        QCOMPARE(home->waterDict().value("current_weight").toString(), QStringLiteral("72.0"));
        verifyNoPhaseShown();
    }

    void anAnswerForTheOldAccountIsDropped()
    {
        open();
        QVERIFY(signOutWhileThePlanIsAsked(QStringLiteral("anon-3")));
        env.services.data().setReply("GET", kPlan, FakeReply::envelope(400, QString()));
        env.data().releaseStalled();
        QVERIFY(waitForNetworkIdle());
        QVERIFY(home->plan().isEmpty());
        QCOMPARE(home->titleL()->text(), kNoPlan);
    }

    void aHiddenTabDropsTheOldAccountsAnswerWithoutAskingAgain()
    {
        home = new HomeViewController;
        auto *tabs = new TabBarController;
        tabs->setViewControllers(
            {new JKBaseNavgationController(home), new JKBaseNavgationController(new ViewController)});
        env.window->setRootViewController(tabs);
        QTRY_VERIFY_WITH_TIMEOUT(!home->plan().isEmpty() && !home->waterDict().isEmpty(), 5000);
        QVERIFY(waitForNetworkIdle());
        tabs->setSelectedIndex(1);
        QTRY_VERIFY(!home->isVisible());

        QVERIFY(signOutWhileThePlanIsAsked(QStringLiteral("anon-4")));
        env.data().releaseStalled();
        QVERIFY(waitForNetworkIdle());
        QVERIFY(home->plan().isEmpty());
        QCOMPARE(env.data().requestCount(), 1);

        // Shown again, it asks for the new identifier.
        env.reply("GET", kPlan, kFast);
        tabs->setSelectedIndex(0);
        QTRY_VERIFY_WITH_TIMEOUT(!home->plan().isEmpty(), 5000);
        QCOMPARE(env.last(kPlan).header("uid"), QByteArray("anon-4"));
    }

    void noPlanAnyMoreClearsTheTab()
    {
        open();
        env.services.data().setReply("GET", kPlan, FakeReply::envelope(201, QStringLiteral("暂无计划")));
        home->getdata();
        QTRY_VERIFY_WITH_TIMEOUT(home->plan().isEmpty(), 5000);
        QCOMPARE(home->titleL()->text(), kNoPlan);
        verifyNoPhaseShown();
    }

    void failedSwitchIsAlwaysSaid_data()
    {
        QTest::addColumn<FakeReply>("answer");
        QTest::addColumn<QString>("said");
        const QString generic = QStringLiteral("切换失败，请稍后重试");
        // The service's own words when it gave some.
        QTest::newRow("refused with a message") << FakeReply::envelope(400, "当前计划已结束") << "当前计划已结束";
        QTest::newRow("refused with blanks only") << FakeReply::envelope(400, "  ") << generic;
        QTest::newRow("refused without a message") << FakeReply::envelope(500, QString()) << generic;
        QTest::newRow("HTTP 400 with an empty body") << FakeReply::raw("", "text/plain", 400) << generic;
        QTest::newRow("not a reply") << FakeReply::raw("<html>", "text/html", 200) << generic;
    }

    void failedSwitchIsAlwaysSaid()
    {
        QFETCH(FakeReply, answer);
        env.services.data().setReply("POST", "/api/home/startPlanning", answer);
        open();
        env.feedback.errors.clear();
        home->canclePlain();
        QTRY_VERIFY_WITH_TIMEOUT(!home->isSwitching(), 5000);
        QFETCH(QString, said);
        QCOMPARE(env.feedback.errors, QStringList{said});
    }

    void anAcceptedSwitchSaysNothing()
    {
        env.reply("POST", "/api/home/startPlanning", "{}");
        open();
        env.feedback.errors.clear();
        const int plans = env.count(kPlan);
        home->canclePlain();
        QTRY_VERIFY_WITH_TIMEOUT(env.count(kPlan) > plans, 5000);
        QVERIFY(waitForNetworkIdle());
        QVERIFY(env.feedback.errors.isEmpty());
    }

private:
    // Without a plan the ring shows no phase: no clock counting, no caption, no phase button, no marks.
    void verifyNoPhaseShown()
    {
        homeHeaderView *header = home->headerView();
        QVERIFY(!header->timer() || !header->timer()->isActive());
        QVERIFY(header->eatLabel()->text().isEmpty());
        QCOMPARE(header->eatTime()->text(), QStringLiteral("--:--:--"));
        QVERIFY(header->shengyuLable()->isHidden());
        QVERIFY(header->shengyuTime()->isHidden());
        QVERIFY(header->startTime()->isHidden());
        QVERIFY(header->nomvaraeButton()->isHidden());
        QVERIFY(header->backView()->marks().isEmpty());
    }

    void open()
    {
        home = new HomeViewController;
        env.window->setRootViewController(new JKBaseNavgationController(home));
        QTRY_VERIFY_WITH_TIMEOUT(!home->plan().isEmpty() && !home->waterDict().isEmpty(), 5000);
        QVERIFY(waitForNetworkIdle());
    }

    // Asks for the plan again with the answer (for the account of now) held back, and signs out to
    // `uid` while it is on its way. False when the request never went out.
    bool signOutWhileThePlanIsAsked(const QString &uid)
    {
        FakeReply late = FakeReply::envelope(200, "ok", QJsonDocument::fromJson(kFast).object());
        late.stall = true;
        env.services.data().setReply("GET", kPlan, late);
        env.data().clearRequests();
        home->getdata();
        if (!env.data().waitForRequests(1))
            return false;
        AccountSession::resetAfterSignOut(signOutReply(uid));
        return true;
    }

    ScreenTestEnv env;
    QPointer<HomeViewController> home;
};

QTEST_MAIN(TestHomeAccount)
#include "tst_home_account.moc"
