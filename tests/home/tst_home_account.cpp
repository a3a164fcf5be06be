// The home tab when the account or the day changes under it, and when a phase switch does not go through.
#include "tests/support/ScreenTestEnv.h"

#include "account/AccountSession.h"
#include "app/AppDelegate.h"
#include "core/UserDefaults.h"
#include "core/UserIdentity.h"
#include "core/ui/FoodPlanCard.h"
#include "core/ui/JKBaseNavgationController.h"
#include "home/HomeCardRows.h"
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

#include <optional>

namespace {
const QByteArray kPlan = "/api/home/findPlanEntity";
const QByteArray kWaterPath = "/api/water/getWaterInfo";
const QByteArray kFast = R"({"plan_id":"16","title":"16:8 轻断食","mod":"1","type":"1","button":"开始进食",
    "current_duration":600,"current_remaining":7200,"current_time_dot":"0.1",
    "create_at":"2024-03-01 07:50:00","estimated_end":"2024-03-01 23:50:00"})";
const QByteArray kWater = R"({"finish_num":"800","water_total":"2000","current_weight":"65.5"})";
const QString kNoPlan = QStringLiteral("暂无进行中的计划");
const QByteArray kGuestWater = R"({"finish_num":"0","water_total":"2000","current_weight":"72.0"})";
// A week plan in its eating phase (header 280) with two breakfast items.
const QByteArray kWeekEating = R"({"plan_id":"18","title":"5:2 周计划","mod":"2","type":"2","button":"开始断食",
    "current_duration":100,"current_remaining":5000,"current_time_dot":"0.2",
    "diet_plan":[{"type":"1","num":"350","list":[{"name":"燕麦"},{"name":"鸡蛋"}]},
                 {"type":"2","num":"600","list":[{"name":"a"}]}]})";
// The plan without a remaining row (header 350).
const QByteArray kSeventeen = R"({"plan_id":"17","title":"18:6 燃脂断食","mod":"1","type":"1","button":"结束断食",
    "current_duration":600,"current_remaining":7200,"current_time_dot":"0.1"})";
// A day plan eating, with no breakfast in its meals.
const QByteArray kDayEating = R"({"plan_id":"16","title":"16:8 轻断食","mod":"1","type":"2","button":"开始断食",
    "current_duration":600,"current_remaining":7200,"current_time_dot":"0.1",
    "create_at":"2024-03-01 07:50:00","estimated_end":"2024-03-01 23:50:00",
    "diet_plan":[{"type":"2","num":"600","list":[{"name":"米饭"}]}]})";
const QTimeZone kZone("Asia/Shanghai");

// What the water card shows before any water answer.
QString freshWaterText()
{
    homeOneTableViewCell fresh;
    return fresh.yijingWater()->text();
}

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
        QCOMPARE(water->yijingWater()->text(), freshWaterText());
        QVERIFY(water->datadict().isEmpty());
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
        // The shown tab asks again at once: the new account's answer is set before the sign-out.
        QVERIFY(signOutWhileThePlanIsAsked(QStringLiteral("anon-3"), FakeReply::envelope(400, QString())));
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

    // From an account whose plan set the header's height to one running a day plan: the header,
    // the rows and the meal lists are the new plan's, as on a fresh screen.
    void theNextAccountsLayoutIsItsOwn_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<int>("heightBefore");
        QTest::newRow("week plan") << kWeekEating << 280;
        QTest::newRow("plan 17") << kSeventeen << 350;
    }
    void theNextAccountsLayoutIsItsOwn()
    {
        QFETCH(QByteArray, before);
        env.reply("GET", kPlan, before);
        open();
        QTEST(home->headerHeight(), "heightBefore");

        env.reply("GET", kPlan, kDayEating);
        UserIdentity::setUid(QStringLiteral("acc-2"));
        QTRY_COMPARE_WITH_TIMEOUT(home->plan().planId(), QStringLiteral("16"), 5000);
        QVERIFY(waitForNetworkIdle());
        QCOMPARE(home->headerHeight(), HomeCardRows::initialHeaderHeight);
        homeHeaderView *header = home->headerView();
        QCOMPARE(header->height(), HomeCardRows::initialHeaderHeight);
        // The phase button and the start and end rows lie above the cards.
        QVERIFY(header->nomvaraeButton()->isVisibleTo(header));
        QVERIFY(header->nomvaraeButton()->geometry().bottom() < home->headerHeight());
        QVERIFY(header->startTime()->geometry().bottom() < home->headerHeight());
        QWidget *firstCard = home->cell(home->cellArray().first().cell);
        QVERIFY(firstCard);
        QVERIFY(firstCard->geometry().top() >= home->headerHeight());
        // Breakfast is shown first; this plan has none, so nothing of the old account's is listed.
        QCOMPARE(home->foodIndex(), 1);
        auto *food = qobject_cast<FoodPlanCard *>(home->cell(QStringLiteral("userPlanFoofTableViewCell")));
        QVERIFY(food);
        const int foodRow = int(home->cellArray().size()) - 1;
        QCOMPARE(home->cellArray().at(foodRow).cell, QStringLiteral("userPlanFoofTableViewCell"));
        QCOMPARE(home->rowHeight(foodRow), 200);
    }

    // The water card shows today's cups: after midnight it asks again and shows nothing of
    // yesterday meanwhile, even when the answer does not come.
    void waterFollowsTheDay()
    {
        const QDateTime started = env.clock.now();
        env.clock.setNow(QDateTime(QDate(2024, 3, 1), QTime(23, 59, 59), kZone));
        open();
        auto *water = qobject_cast<homeOneTableViewCell *>(home->cell("homeOneTableViewCell"));
        QVERIFY(water);
        QCOMPARE(water->yijingWater()->text(), QStringLiteral("800ml"));
        const int waters = env.count(kWaterPath);

        FakeReply held = FakeReply::envelope(200, "ok", QJsonDocument::fromJson(kGuestWater).object());
        held.stall = true;
        env.services.data().setReply("GET", kWaterPath, held);
        env.clock.setNow(QDateTime(QDate(2024, 3, 2), QTime(0, 0, 20), kZone));
        QTRY_VERIFY_WITH_TIMEOUT(env.count(kWaterPath) > waters, 5000);
        QVERIFY(home->waterDict().isEmpty());
        water = qobject_cast<homeOneTableViewCell *>(home->cell("homeOneTableViewCell"));
        QVERIFY(water);
        QCOMPARE(water->yijingWater()->text(), freshWaterText());
        env.data().releaseStalled();
        QTRY_COMPARE_WITH_TIMEOUT(water->yijingWater()->text(), QStringLiteral("0ml"), 5000);
        env.clock.setNow(started);
    }

    // The water card after an account change, with the water service out of reach: it shows
    // nothing of the old account's and no half-filled figures.
    void waterOfTheOldAccountGoesEvenOffline()
    {
        open();
        env.services.data().setReply("GET", kWaterPath, FakeReply::raw("", "text/plain", 503));
        UserIdentity::setUid(QStringLiteral("acc-3"));
        QTRY_VERIFY_WITH_TIMEOUT(env.count(kWaterPath) >= 2, 5000);
        QVERIFY(waitForNetworkIdle());
        auto *water = qobject_cast<homeOneTableViewCell *>(home->cell("homeOneTableViewCell"));
        QVERIFY(water);
        QCOMPARE(water->yijingWater()->text(), freshWaterText());
        QVERIFY(water->datadict().isEmpty());
    }

    // With the service saying no plan runs there is nothing to end: 新计划 opens the plan list.
    void newPlanWithoutAPlanOpensTheList()
    {
        env.services.data().setReply("GET", kPlan, FakeReply::envelope(400, QString()));
        home = new HomeViewController;
        env.window->setRootViewController(new JKBaseNavgationController(home));
        QTRY_COMPARE_WITH_TIMEOUT(home->titleL()->text(), kNoPlan, 5000);
        QVERIFY(waitForNetworkIdle());
        env.navigator->calls.clear();
        home->backButtonClick();
        QVERIFY(!env.alert());
        QCOMPARE(env.navigator->calls, QStringList{QStringLiteral("planList:1")});

        // Once a plan runs again, the user is asked first.
        env.reply("GET", kPlan, kFast);
        home->getdata();
        QTRY_VERIFY_WITH_TIMEOUT(!home->plan().isEmpty(), 5000);
        env.navigator->calls.clear();
        home->backButtonClick();
        QVERIFY(env.alert());
        QVERIFY(env.navigator->calls.isEmpty());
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
    // `uid` while it is on its way; later asks get `next` when given. False when the request never
    // went out.
    bool signOutWhileThePlanIsAsked(const QString &uid, std::optional<FakeReply> next = std::nullopt)
    {
        FakeReply late = FakeReply::envelope(200, "ok", QJsonDocument::fromJson(kFast).object());
        late.stall = true;
        env.services.data().setReply("GET", kPlan, late);
        env.data().clearRequests();
        home->getdata();
        if (!env.data().waitForRequests(1))
            return false;
        if (next)
            env.services.data().setReply("GET", kPlan, *next);
        AccountSession::resetAfterSignOut(signOutReply(uid));
        return true;
    }

    ScreenTestEnv env;
    QPointer<HomeViewController> home;
};

QTEST_MAIN(TestHomeAccount)
#include "tst_home_account.moc"
