// The home tab's phase switch when its answer does not come in time.
#include "tests/support/ScreenTestEnv.h"

#include "core/JXBaseNetworking.h"
#include "core/ui/JKBaseNavgationController.h"
#include "home/HomeViewController.h"
#include "tests/support/NetworkIdle.h"

#include <QTest>

namespace {
const QByteArray kPlan = "/api/home/findPlanEntity";
const QByteArray kSwitch = "/api/home/startPlanning";
const QByteArray kWaterPath = "/api/water/getWaterInfo";
const QByteArray kFast = R"({"plan_id":"16","title":"16:8 轻断食","mod":"1","type":"1","button":"开始进食",
    "current_duration":600,"current_remaining":7200,"current_time_dot":"0.1",
    "create_at":"2024-03-01 07:50:00","estimated_end":"2024-03-01 23:50:00"})";
const QByteArray kEat = R"({"plan_id":"16","title":"16:8 轻断食","mod":"1","type":"2","button":"开始断食",
    "current_duration":10,"current_remaining":28790,"current_time_dot":"0.0",
    "create_at":"2024-03-01 23:50:00","estimated_end":"2024-03-02 07:50:00"})";
const QByteArray kWater = R"({"finish_num":"800","water_total":"2000","current_weight":"65.5"})";
} // namespace

class TestHomeSwitch final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(env.start()); }
    void cleanupTestCase() { env.stop(); }
    void init()
    {
        env.newCase();
        env.reply("GET", kPlan, kFast);
        env.reply("GET", kWaterPath, kWater);
    }
    void cleanup()
    {
        env.data().releaseStalled();
        QVERIFY(waitForNetworkIdle());
        JXBaseNetworking::setTimeouts(30'000, 5'000);
        env.window->setRootViewController(new ViewController);
    }

    // The service switches at once but answers after the POST limit: the app asks what the service
    // holds and shows it, says the switch may have happened, and a second tap is not sent meanwhile.
    void lateSwitchShowsWhatTheServiceHolds()
    {
        open();
        QVERIFY(home->plan().isFasting());
        FakeReply late = FakeReply::envelope(200);
        late.stall = true;
        env.services.data().setReply("POST", kSwitch, late);
        JXBaseNetworking::setTimeouts(30'000, 1000);
        env.feedback.errors.clear();
        const int plans = env.count(kPlan);

        env.reply("GET", kPlan, kEat); // the service switches at once, and answers late
        home->canclePlain();
        QVERIFY(home->isSwitching());
        home->canclePlain(); // a second tap while the first is on its way is not sent
        QTRY_COMPARE(env.count(kSwitch), 1);

        QTRY_VERIFY_WITH_TIMEOUT(env.count(kPlan) > plans, 5000);
        QTRY_VERIFY_WITH_TIMEOUT(!home->plan().isEmpty() && !home->plan().isFasting(), 5000);
        QCOMPARE(env.feedback.errors, QStringList{QStringLiteral("网络不稳定，切换可能已完成，正在为你刷新")});
        QCOMPARE(env.count(kSwitch), 1);
        QVERIFY(!home->isSwitching());
    }

private:
    void open()
    {
        home = new HomeViewController;
        env.window->setRootViewController(new JKBaseNavgationController(home));
        QTRY_VERIFY_WITH_TIMEOUT(!home->plan().isEmpty() && !home->waterDict().isEmpty(), 5000);
        QVERIFY(waitForNetworkIdle());
    }

    ScreenTestEnv env;
    QPointer<HomeViewController> home;
};

QTEST_MAIN(TestHomeSwitch)
#include "tst_home_switch.moc"
