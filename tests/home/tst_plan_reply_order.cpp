// The order of the home tab's answers: an answer older than the newest one applied, or older than
// the phase switch the user made since, never undoes what the screen shows. Real timers and a
// service that holds one answer back.
#include "tests/support/ScreenTestEnv.h"

#include "app/AppDelegate.h"
#include "core/UserDefaults.h"
#include "core/ui/JKBaseNavgationController.h"
#include "home/HomeViewController.h"
#include "home/header/homeHeaderView.h"
#include "platform/ui/Button.h"

#include <QTest>

#include <atomic>

namespace {
const QByteArray kFasting = R"({"plan_id":"16","title":"16:8 轻断食","mod":"1","type":"1","button":"开始进食",
    "current_duration":3600,"current_remaining":7200,"current_time_dot":"0.33",
    "create_at":"2024-03-01 07:00:00","estimated_end":"2024-03-01 10:00:00"})";
const QByteArray kEating = R"({"plan_id":"16","title":"16:8 轻断食","mod":"1","type":"2","button":"开始断食",
    "current_duration":60,"current_remaining":28000,"current_time_dot":"0.01",
    "create_at":"2024-03-01 10:00:00","estimated_end":"2024-03-01 18:00:00"})";
const QByteArray kWater = R"({"finish_num":"800","water_total":"2000","current_weight":"65.5","history_list":[]})";
} // namespace

class TestPlanReplyOrder final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(env.start());
        AppDelegate::registerScreens();
        UserDefaults::standardUserDefaults().setObject("1", "isShowTip");
    }

    void cleanupTestCase() { env.stop(); }

    void init() { env.newCase(); }

    void cleanup()
    {
        env.services.data().releaseStalled();
        QVERIFY(waitForNetworkIdle());
    }

    void heldPlanAnswerDoesNotUndoThePhaseSwitch()
    {
        // The first plan answer (fasting) is held back; every later one says eating, as the
        // service does once the switch is in.
        auto asked = std::make_shared<std::atomic<int>>(0);
        env.services.data().setHandler("GET", "/api/home/findPlanEntity", [asked](const FakeRequest &) {
            const bool first = ++*asked == 1;
            FakeReply reply =
                FakeReply::raw("{\"code\":200,\"message\":\"ok\",\"data\":" + (first ? kFasting : kEating) + "}");
            reply.stall = first;
            return reply;
        });
        env.reply("GET", "/api/water/getWaterInfo", kWater);
        env.reply("POST", "/api/home/startPlanning", "{}");

        auto *home = new HomeViewController;
        QPointer<HomeViewController> guard(home);
        env.window->setRootViewController(new JKBaseNavgationController(home));
        QTRY_COMPARE(env.count("/api/home/findPlanEntity"), 1);

        // The user switches at once; the service answers the switch and the plan asked after it.
        home->canclePlain();
        QTRY_COMPARE(env.count("/api/home/startPlanning"), 1);
        QTRY_COMPARE(home->plan().type(), QStringLiteral("2"));
        QTRY_VERIFY(!home->isSwitching());

        // Now the held answer arrives: it is older than the switch and is dropped.
        env.services.data().releaseStalled();
        QVERIFY(waitForNetworkIdle());
        QCOMPARE(home->plan().type(), QStringLiteral("2"));
        QCOMPARE(home->headerView()->nomvaraeButton()->title(), QStringLiteral("开始断食"));

        env.window->setRootViewController(new ViewController);
        QTRY_VERIFY(guard.isNull());
    }

    void olderPlanAnswerDoesNotReplaceANewerOne()
    {
        // Two reloads: the first answer is held and arrives after the second was applied.
        auto asked = std::make_shared<std::atomic<int>>(0);
        env.services.data().setHandler("GET", "/api/home/findPlanEntity", [asked](const FakeRequest &) {
            const int n = ++*asked;
            FakeReply reply =
                FakeReply::raw("{\"code\":200,\"message\":\"ok\",\"data\":" + (n == 2 ? kFasting : kEating) + "}");
            reply.stall = n == 2;
            return reply;
        });
        env.reply("GET", "/api/water/getWaterInfo", kWater);

        auto *home = new HomeViewController;
        QPointer<HomeViewController> guard(home);
        env.window->setRootViewController(new JKBaseNavgationController(home));
        QTRY_COMPARE(home->plan().type(), QStringLiteral("2"));
        home->getdata(); // held: fasting
        QTRY_COMPARE(env.count("/api/home/findPlanEntity"), 2);
        asked->store(10); // the next answers say eating again
        home->getdata();
        QTRY_COMPARE(env.count("/api/home/findPlanEntity"), 3);
        env.services.data().releaseStalled();
        QVERIFY(waitForNetworkIdle());
        QCOMPARE(home->plan().type(), QStringLiteral("2"));

        env.window->setRootViewController(new ViewController);
        QTRY_VERIFY(guard.isNull());
    }

private:
    ScreenTestEnv env;
};

QTEST_MAIN(TestPlanReplyOrder)
#include "tst_plan_reply_order.moc"
