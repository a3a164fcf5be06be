/*
 * Drives the home tab in a real window against scripted service replies and a clock the tests move
 * by hand. A typical test sets the replies it needs, calls open() to show the screen and wait for
 * the plan and the water, then taps or ticks and compares texts, row heights and the number of
 * requests sent. The environment lives for the whole run, while init() restores the default
 * replies and an empty request log, and cleanup() takes the screen down and waits for the network
 * to fall idle. Replies must therefore be changed after init() and before the action that asks for
 * them; a stalled reply holds a request open until it is released.
 */
#include "tests/support/ScreenTestEnv.h"

#include "app/AppDelegate.h"

#include "core/JXDictionaryAccessors.h"
#include "core/JXNetworkingRequestManager.h"
#include "core/UserDefaults.h"
#include "core/ui/JKBaseNavgationController.h"
#include "core/ui/ScreenNames.h"
#include "core/ui/ScreenRegistry.h"
#include "home/HomeViewController.h"
#include "home/cards/homeHistogramTableViewCell.h"
#include "home/cards/homeOneTableViewCell.h"
#include "home/header/HomeRingView.h"
#include "home/header/homeHeaderView.h"
#include "home/recipe/TheRecipeViewController.h"
#include "home/stage/BloodSugarViewController.h"
#include "home/stage/PiguTipViewController.h"
#include "home/tips/homeTipOneView.h"
#include "home/tips/homeTipTwoView.h"
#include "plan/food/userPlanFoofTableViewCell.h"
#include "platform/services/StoreReviewPrompt.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TabBarController.h"
#include "record/sheets/homeEditWeightView.h"
#include "record/water/recordWaterViewController.h"
#include "tests/support/Taps.h"
#include <QTimer>

#include <QDateTime>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QLabel>
#include <QScopeGuard>
#include <QTest>

namespace {
// The remaining time is two seconds, so two ticks reach the end of the phase. Numbers come as
// strings here and as JSON numbers in kWeekEating; the screen has to read both.
const QByteArray kFasting = R"({"plan_id":"16","title":"16:8 轻断食","mod":"1","type":"1","button":"开始进食",
    "current_duration":"3600","current_remaining":"2","current_time_dot":"0.5",
    "create_at":"2024-03-01 07:00:00","estimated_end":"2024-03-01 23:00:00",
    "blood_glucose_dot":[{"icon":"","time_dot":"0.25"}],"blood_glucose_status":{"name":"血糖稳定期","level":"2"},
    "fasting_plan":[{"name":"a","title":"b"}]})";
// The three windows cover the bar cases: 12 to 20 gives one bar, 20 to 8 two, 5 to 5 none. The
// meals have one, three and no items, which makes food rows of 270, 410 and 200 points.
const QByteArray kWeekEating = R"({"plan_id":"18","title":"周计划","mod":"2","type":"2","current_duration":100,
    "current_remaining":5000,"current_time_dot":"0.2",
    "weekly_json":[{"min":12,"max":20},{"min":20,"max":8},{"min":5,"max":5}],"weekly_current":"2",
    "diet_plan":[{"type":"1","num":"350","list":[{"name":"燕麦","heat":"120","weight":"100"}]},
                 {"type":"2","num":"600","list":[{"name":"a"},{"name":"b"},{"name":"c"}]},
                 {"type":"4","num":"450","list":[]}]})";
// A fast with hours to go, so no tick in these tests reaches the reload at zero.
const QByteArray kLongFast = R"({"plan_id":"16","title":"16:8 轻断食","mod":"1","type":"1","button":"开始进食",
    "current_duration":3600,"current_remaining":7200,"current_time_dot":"0.33",
    "create_at":"2024-03-01 07:00:00","estimated_end":"2024-03-01 10:00:00"})";
// The sample services' 18:6 plan: identifier "17", its eating phase ended by the user (mod "1").
const QByteArray kPlanSeventeen = R"({"plan_id":"17","title":"18:6 燃脂断食","mod":"1","type":"2","button":"开始断食",
    "current_duration":"5736","current_remaining":"15864","current_time_dot":"0.2656",
    "create_at":"2026-12-18 12:00:00","estimated_end":"2026-12-18 18:00:00"})";
// The order of the list matters: the minus button deletes the last entry, "9".
const QByteArray kWater = R"({"finish_num":"800","water_total":"2000","current_weight":"65.5",
    "history_list":[{"id":"7"},{"id":"8"},{"id":"9"}]})";
} // namespace

// Test data columns pass through QVariant, so the type is declared as a metatype; the macro has to
// stand at global scope.
Q_DECLARE_METATYPE(FakeReply)

class TestHomeScreen final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    // Qt Test calls init() and cleanup() around each test function, and again for each row of its
    // data.
    void init();
    void cleanup();
    void loadsPlanAndWater();
    void showsTheInitialPlanBeforeItsOwnReply();
    void weekPlanRowsAndHistogram();
    void foodCardKeepsMealAcrossReloads();
    void ticksAndReloadsOnceAtZero();
    void phaseSwitchAlertAndSinglePost();
    void phaseSwitchWithoutTimeLeftSkipsAlert_data();
    void phaseSwitchWithoutTimeLeftSkipsAlert();
    void cancelOnThePhaseAlertKeepsTheMarks();
    void newPlanAlert();
    void waterPlusAndMinus();
    void tipsOnFirstLoadAndReviewPrompt();
    void planSeventeenPhaseButtonIsInReach();
    void planNeverLoadedIsSaid();
    void sleepKeepsTheClockRightAndAsksAgain();
    void sleepPastTheEndReloadsOnce();
    void returnAfterAGapAsksForThePlanAndWater();
    void ticksStayOnTheSecondAfterAStall();
    void quickDoubleTapOnPlusAddsOneCup();
    void failedWaterAddDoesNotReload_data();
    void failedWaterAddDoesNotReload();
    void refusedSwitchLeavesThePhaseButtonWorking_data();
    void refusedSwitchLeavesThePhaseButtonWorking();
    void histogramShowsTheWeekAndNow();
    void waterCardHidesGlucosePartWithoutStatus();
    void cardsOpenTheirPages();
    void comingBackAsksAgain();
    void weightSheetSavesAndReloads();
    void weightSheetOpensOnTheCardsWeight_data();
    void weightSheetOpensOnTheCardsWeight();
    void unknownWeightShowsAsUnknown();

private:
    // Shows a new screen and waits until both the plan and the water are there. The reply in force
    // must carry a plan, or the wait runs out after five seconds; tests without a plan build the
    // screen themselves.
    void open();
    // One environment for the whole run: its clock, recorded errors and recorded navigation calls
    // carry over from test to test, so a test clears them or compares differences.
    ScreenTestEnv env;
    // Becomes null when the screen is destroyed, which is how cleanup() knows that it is gone.
    QPointer<HomeViewController> home;
};

void TestHomeScreen::initTestCase()
{
    env.recordNavigation();
    QVERIFY(env.start());
    AppDelegate::registerScreens();
    // Marks the first-use notes as shown, so their overlays do not cover the buttons the tests
    // tap. Tests about the notes remove this key before opening.
    UserDefaults::standardUserDefaults().setObject("1", "isShowTip");
}

void TestHomeScreen::cleanupTestCase()
{
    env.stop();
}

void TestHomeScreen::init()
{
    env.services.data().clearRoutes();
    // With an empty log, request counts in a test start from zero.
    env.services.data().clearRequests();
    // These are defaults for a test to override. The fast in kFasting has a glucose status, so the
    // middle card starts at its larger height.
    env.reply("GET", "/api/home/findPlanEntity", kFasting);
    env.reply("GET", "/api/water/getWaterInfo", kWater);
    env.reply("POST", "/api/home/startPlanning", "{}");
    env.reply("GET", "/api/water/createWaterInfo", "{}");
    env.reply("GET", "/api/water/delWaterInfo", "{}");
}

void TestHomeScreen::cleanup()
{
    // A test may end, or fail, with its alert still up; left in place it would be found by the
    // next test's env.alert().
    if (Alert *a = env.alert())
        delete a;
    // Replacing the root controller gives up the navigation controller and the home screen in it.
    // The screen's destruction may come a little later, so the next line waits for it.
    env.window->setRootViewController(new ViewController);
    QTRY_VERIFY(home.isNull());
    // Late requests of this test must not reach the next one's log.
    QVERIFY(waitForNetworkIdle());
}

void TestHomeScreen::open()
{
    home = new HomeViewController;
    env.window->setRootViewController(new JKBaseNavgationController(home));
    QTRY_VERIFY_WITH_TIMEOUT(!home->plan().isEmpty() && !home->waterDict().isEmpty(), 5000);
}

void TestHomeScreen::loadsPlanAndWater()
{
    open();
    QCOMPARE(home->titleL()->text(), QStringLiteral("16:8 轻断食"));
    QCOMPARE(home->headerHeight(), 450);
    QCOMPARE(home->cellArray().size(), 2);
    // 160 points plus 86 for the glucose part, which is there because the reply has a status.
    QCOMPARE(home->rowHeight(0), 246);
    auto *water = qobject_cast<homeOneTableViewCell *>(home->cell("homeOneTableViewCell"));
    QVERIFY(water);
    QCOMPARE(water->yijingWater()->text(), QStringLiteral("800ml"));
    QCOMPARE(water->zongjiWater()->text(), QStringLiteral("2000ml"));
    QCOMPARE(water->weightLabel()->text(), QStringLiteral("65.5"));
    QVERIFY(water->hideenView()->isVisibleTo(water));
    QCOMPARE(water->lvLabel()->text(), QStringLiteral("lv.2"));
    homeHeaderView *header = home->headerView();
    QCOMPARE(header->eatLabel()->text(), QStringLiteral("断食时间"));
    QCOMPARE(header->eatTime()->text(), QStringLiteral("01:00:00"));
    QCOMPARE(header->startTime()->text(), QStringLiteral("07:00:00"));
    QCOMPARE(header->nomvaraeButton()->title(), QStringLiteral("开始进食"));
    // The reply lists one entry in blood_glucose_dot, and the ring shows one mark for it.
    QCOMPARE(header->backView()->marks().size(), 1);
    QVERIFY(header->timer() && header->timer()->isActive());
    // Plain text keeps characters such as "<" in a caption from being read as markup.
    QCOMPARE(header->eatLabel()->textFormat(), Qt::PlainText);
}

// Made with the launch step's reply, the tab counts from it at once; its own question still goes
// out and its answer replaces what is shown.
void TestHomeScreen::showsTheInitialPlanBeforeItsOwnReply()
{
    FakeReply held = FakeReply::envelope(200, QStringLiteral("ok"), QJsonDocument::fromJson(kFasting).object());
    // Holding the reply back keeps the state before the answer visible for as long as the checks
    // need.
    held.stall = true;
    env.data().setReply("GET", "/api/home/findPlanEntity", held);
    // Created through the registry by name, so the argument takes the way the app's own callers
    // use; this relies on registerScreens() in initTestCase().
    home = qobject_cast<HomeViewController *>(ScreenRegistry::shared().create(
        ScreenNames::HomeViewController,
        {{QLatin1String(HomeViewController::planArgument), QJsonDocument::fromJson(kLongFast).object()}}));
    QVERIFY(home);
    env.window->setRootViewController(new JKBaseNavgationController(home));
    QTRY_COMPARE(env.count("/api/home/findPlanEntity"), 1);
    // 7200 comes from the argument kLongFast; the held reply says 2, so the two sources cannot be
    // confused.
    QCOMPARE(home->plan().currentRemaining(), 7200);
    QCOMPARE(home->headerView()->eatTime()->text(), QStringLiteral("01:00:00"));
    QCOMPARE(home->headerView()->shengyuTime()->text(), QStringLiteral("02:00:00"));
    QVERIFY(home->headerView()->timer() && home->headerView()->timer()->isActive());

    env.data().releaseStalled();
    // The screen's own answer wins over the plan it was made with: 7200 seconds left turn into 2.
    QTRY_COMPARE(home->plan().currentRemaining(), 2);
    QCOMPARE(home->headerView()->shengyuTime()->text(), QStringLiteral("00:00:02"));
}

void TestHomeScreen::weekPlanRowsAndHistogram()
{
    env.reply("GET", "/api/home/findPlanEntity", kWeekEating);
    open();
    // Mod 2 sets the short header of 280.
    QCOMPARE(home->headerHeight(), 280);
    QStringList kinds;
    for (const HomeCardRow &r : home->cellArray())
        kinds << r.cell;
    QCOMPARE(kinds, (QStringList{"homeHistogramTableViewCell", "homeOneTableViewCell", "userPlanFoofTableViewCell"}));
    // This reply has no glucose status, so the card keeps its base height of 160.
    QCOMPARE(home->rowHeight(1), 160);
    QCOMPARE(home->headerView()->shengyuLable()->isVisibleTo(home->headerView()), true);
    // In the eating phase of this week plan the remaining time is shown but the phase button is
    // not.
    QVERIFY(!home->headerView()->nomvaraeButton()->isVisibleTo(home->headerView()));
    auto *histogram = qobject_cast<homeHistogramTableViewCell *>(home->cell("homeHistogramTableViewCell"));
    QVERIFY(histogram);
    // 12-20 is one bar, 20-8 crosses midnight (two), 5-5 none; refills never pile up.
    QCOMPARE(histogram->bars().size(), 3);
    QVERIFY(histogram->marker());
    // A second fill of the same card; bars left over from the first would make six.
    home->relodData();
    QTRY_COMPARE(env.count("/api/home/findPlanEntity"), 2);
    QTRY_COMPARE(histogram->bars().size(), 3);
    QCOMPARE(histogram->findChildren<ImageView *>().size(), 1);
}

void TestHomeScreen::foodCardKeepsMealAcrossReloads()
{
    env.reply("GET", "/api/home/findPlanEntity", kWeekEating);
    open();
    auto *food = qobject_cast<userPlanFoofTableViewCell *>(home->cell("userPlanFoofTableViewCell"));
    QVERIFY(food);
    // 200 points plus 70 for the one breakfast item.
    QCOMPARE(home->rowHeight(2), 270);
    QCOMPARE(food->typeSubLabel()->text(), QStringLiteral("推荐摄入350千卡"));
    QCOMPARE(food->slotSub(0)->text(), QStringLiteral("120/千卡100克"));
    // Choosing the second meal changes the row's height as well as its texts: three items make 200
    // + 3 * 70 = 410.
    food->mealButton(2)->click();
    QCOMPARE(home->foodIndex(), 2);
    QCOMPARE(home->rowHeight(2), 410);
    QCOMPARE(food->slotTitle(2)->text(), QStringLiteral("c"));
    // A reload fills the card anew from the reply; the chosen meal has to survive that and not
    // fall back to breakfast.
    home->relodData();
    QTRY_COMPARE(env.count("/api/home/findPlanEntity"), 2);
    QCOMPARE(home->foodIndex(), 2);
    QCOMPARE(food->selectedMeal(), 2);
    QCOMPARE(food->typeSubLabel()->text(), QStringLiteral("推荐摄入600千卡"));
    // The third meal's list is empty, which leaves the bare 200 points.
    food->mealButton(3)->click();
    QCOMPARE(home->rowHeight(2), 200);
}

void TestHomeScreen::ticksAndReloadsOnceAtZero()
{
    open();
    homeHeaderView *header = home->headerView();
    const int before = env.count("/api/home/findPlanEntity");
    // The clock moves first and the tick follows, because the shown time is worked out from the
    // clock and not from the number of ticks. function() runs one tick at once, without waiting
    // for the timer.
    env.clock.advanceSeconds(1);
    header->function();
    // 3600 seconds plus one elapsed, and 2 minus one left.
    QCOMPARE(header->eatTime()->text(), QStringLiteral("01:00:01"));
    QCOMPARE(header->shengyuTime()->text(), QStringLiteral("00:00:01"));
    // The next reply says the phase is over, so the reload leads to no further one.
    env.reply("GET", "/api/home/findPlanEntity",
              R"({"mod":"1","type":"1","current_duration":3602,"current_remaining":0,"current_time_dot":"1",
                  "estimated_end":"2024-03-01 09:00:00"})");
    env.clock.advanceSeconds(1);
    // This second tick brings the remaining time to zero, which asks for the plan again.
    header->function();
    QTRY_COMPARE(env.count("/api/home/findPlanEntity"), before + 1);
    QTRY_COMPARE(header->shengyuLable()->text(), QStringLiteral("断食本应结束于"));
    // Further ticks past the end must not ask again, or the screen would send a request a second
    // until the user switches the phase.
    for (int i = 0; i < 5; ++i) {
        env.clock.advanceSeconds(1);
        header->function();
    }
    // Past the end the field stops counting and shows the time of day from estimated_end.
    QCOMPARE(header->shengyuTime()->text(), QStringLiteral("09:00:00"));
    QCOMPARE(env.count("/api/home/findPlanEntity"), before + 1);
}

void TestHomeScreen::phaseSwitchAlertAndSinglePost()
{
    open();
    // The switch's answer is held back, so the screen stays in its switching state while the
    // second attempts below are made.
    env.services.data().setReply("POST", "/api/home/startPlanning", [] {
        FakeReply r = FakeReply::envelope(200);
        r.stall = true;
        return r;
    }());
    home->headerView()->nomvaraeButton()->click();
    Alert *alert = env.alert();
    QVERIFY(alert);
    QCOMPARE(alert->title(), QStringLiteral("小提示"));
    QCOMPARE(alert->message(), QStringLiteral("当前正在断食中，确定开始进食吗？"));
    // The marks stay while the user decides; the switch rebuilds them from the next reply.
    QCOMPARE(home->headerView()->backView()->marks().size(), 1);
    // Index 0 confirms and index 1 cancels.
    alert->tap(0);
    QTRY_COMPARE(env.count("/api/home/startPlanning"), 1);
    QVERIFY(home->isSwitching());
    // While a switch is on its way, another tap opens no alert and a direct canclePlain() sends no
    // second request; the count of one further down covers both.
    home->headerView()->nomvaraeButton()->click();
    QVERIFY(!env.alert());
    home->canclePlain();
    env.services.data().releaseStalled();
    QTRY_VERIFY(!home->isSwitching());
    // An accepted switch asks for the plan again, and the marks are then built from that reply.
    QTRY_VERIFY(env.count("/api/home/findPlanEntity") >= 2);
    QCOMPARE(env.count("/api/home/startPlanning"), 1);
    QTRY_COMPARE(home->headerView()->backView()->marks().size(), 1);

    // Cancel does nothing; the eating-phase wording.
    env.reply("GET", "/api/home/findPlanEntity", R"({"mod":"1","type":"2","current_remaining":100})");
    // The same button in an eating phase: type "2" turns the question round. Waiting for the type
    // makes sure the new reply is in place before the tap.
    home->relodData();
    QTRY_COMPARE(home->plan().type(), QStringLiteral("2"));
    home->headerView()->nomvaraeButton()->click();
    QVERIFY(env.alert());
    QCOMPARE(env.alert()->message(), QStringLiteral("当前正在进食中，确定开始断食吗？"));
    env.alert()->tap(1);
    QTRY_VERIFY(!env.alert());
    // Cancelling leaves the count at the one request from the first half of the test.
    QCOMPARE(env.count("/api/home/startPlanning"), 1);
}

void TestHomeScreen::phaseSwitchWithoutTimeLeftSkipsAlert_data()
{
    QTest::addColumn<QByteArray>("plan");
    QTest::newRow("past the end") << QByteArray(R"({"mod":"1","type":"1","current_remaining":-20})");
    // Zero counts as ended, just like a negative value: there is nothing left to cut short, so the
    // user is not asked.
    QTest::newRow("exactly at the end") << QByteArray(R"({"mod":"1","type":"1","current_remaining":0})");
    // A week plan's fast reaching its boundary.
    QTest::newRow("week plan at the boundary")
        << QByteArray(R"({"mod":"2","type":"1","current_duration":57600,"current_remaining":0,
            "weekly_json":[{"min":12,"max":20}],"weekly_current":"1"})");
}

void TestHomeScreen::phaseSwitchWithoutTimeLeftSkipsAlert()
{
    QFETCH(QByteArray, plan);
    env.reply("GET", "/api/home/findPlanEntity", plan);
    open();
    // Guards the premise: with time left, the tap below would open the alert and send nothing yet.
    QVERIFY(home->headerView()->model().remaining() <= 0);
    home->headerView()->nomvaraeButton()->click();
    QVERIFY(!env.alert());
    // The tap itself sends the switch, with no confirmation in between.
    QTRY_COMPARE(env.count("/api/home/startPlanning"), 1);
    // A failed switch allows another try.
    QTRY_VERIFY(!home->isSwitching());
}

void TestHomeScreen::newPlanAlert()
{
    open();
    home->backButtonClick();
    QVERIFY(env.alert());
    QCOMPARE(env.alert()->message(), QStringLiteral("当前有计划正在进行，确定结束并开始新的计划吗"));
    // Confirming opens the plan list and sends no request to end the running plan.
    env.alert()->tap(0);
    QCOMPARE(env.navigator->calls.last(), QStringLiteral("planList:1"));
    QCOMPARE(env.services.data().requestCount(), 2); // nothing sent beyond the two loads
}

void TestHomeScreen::waterPlusAndMinus()
{
    open();
    auto *water = qobject_cast<homeOneTableViewCell *>(home->cell("homeOneTableViewCell"));
    water->addButtonWidget()->click();
    QTRY_COMPARE(env.count("/api/water/createWaterInfo"), 1);
    // An accepted add asks for the water again; the new total comes from the service, not from
    // adding a cup on the screen.
    QTRY_COMPARE(env.count("/api/water/getWaterInfo"), 2);
    water->jianButtonWidget()->click();
    QTRY_COMPARE(env.count("/api/water/delWaterInfo"), 1);
    // The history holds 7, 8 and 9, and the last entry is the one taken back.
    QCOMPARE(env.last("/api/water/delWaterInfo").query().value("id"), QStringLiteral("9"));
    QTRY_COMPARE(env.count("/api/water/getWaterInfo"), 3);
    // Changing the replies below while a request is still open could hand it the wrong answer.
    QVERIFY(waitForNetworkIdle());

    // A failed add does not reload; no drink entry sends nothing.
    env.reply("GET", "/api/water/createWaterInfo", "{}", 500);
    water->addButtonWidget()->click();
    QTRY_COMPARE(env.count("/api/water/createWaterInfo"), 2);
    // An empty history leaves the minus button without an identifier to send.
    env.reply("GET", "/api/water/getWaterInfo", R"({"finish_num":0,"history_list":[]})");
    home->getWaterData();
    QTRY_COMPARE(water->yijingWater()->text(), QStringLiteral("0ml"));
    const int dels = env.count("/api/water/delWaterInfo");
    water->jianButtonWidget()->click();
    // Gives a request that the tap might have queued the chance to go out before it is counted.
    QCoreApplication::processEvents();
    QCOMPARE(env.count("/api/water/delWaterInfo"), dels);
}

void TestHomeScreen::tipsOnFirstLoadAndReviewPrompt()
{
    UserDefaults::standardUserDefaults().removeObjectForKey("isShowTip");
    // The prompt is a shared object whose count outlives a test, so the difference is compared.
    const int reviews = StoreReviewPrompt::shared().requestCount();
    open();
    // The key is written as soon as the notes appear, not when they are dismissed, so closing the
    // app in between does not bring them back.
    QCOMPARE(UserDefaults::standardUserDefaults().stringForKey("isShowTip"), QStringLiteral("1"));
    auto *one = env.window->findChild<homeTipOneView *>();
    QVERIFY(one && one->isVisible());
    // The first note's button opens the second note, and the second one's button ends the series.
    one->button()->click();
    auto *two = env.window->findChild<homeTipTwoView *>();
    QVERIFY(two && two->isVisible());
    two->button()->click();
    QTRY_VERIFY(!env.window->findChild<homeTipTwoView *>());
    // The store prompt comes after the notes are gone and may take a moment, hence the longer
    // wait.
    QTRY_VERIFY_WITH_TIMEOUT(StoreReviewPrompt::shared().requestCount() == reviews + 1, 5000);

    // The next screen instance shows no tips.
    env.window->setRootViewController(new ViewController);
    QTRY_VERIFY(home.isNull());
    open();
    QVERIFY(!env.window->findChild<homeTipOneView *>());
}

// Plan "17" has the short header and no start and end rows; with mod "1" its phase button still has to
// be on screen, where a tap reaches it, and the first-use note on the phase button points at it.
void TestHomeScreen::planSeventeenPhaseButtonIsInReach()
{
    // The note on the phase button is part of this test, so the first-use notes are switched on
    // again.
    UserDefaults::standardUserDefaults().removeObjectForKey("isShowTip");
    env.reply("GET", "/api/home/findPlanEntity", kPlanSeventeen);
    open();
    // Plan 17 sets 350, which is 100 points less than the initial height; a button placed for the
    // tall header would end up outside and could not be tapped.
    QTRY_COMPARE(home->headerHeight(), 350);
    homeHeaderView *header = home->headerView();
    Button *button = header->nomvaraeButton();
    QVERIFY(button->isVisibleTo(header));
    QCOMPARE(button->title(), QStringLiteral("开始断食"));
    QVERIFY2(header->rect().contains(button->geometry()), "the button lies outside its header");

    auto *one = env.window->findChild<homeTipOneView *>();
    QVERIFY(one);
    one->button()->click();
    auto *two = env.window->findChild<homeTipTwoView *>();
    QVERIFY(two && two->isVisible());
    // The spotlight is given in window coordinates, so the button is mapped there before
    // comparing.
    const QRectF onWindow(button->mapTo(env.window.get(), QPoint()), QSizeF(button->size()));
    QVERIFY2(two->spotlight().contains(onWindow), "the note on the phase button points elsewhere");
    two->button()->click();
    // The note covers the window; the tap below reaches the button once the overlay has been
    // removed.
    QTRY_VERIFY(!env.window->findChild<homeTipTwoView *>());

    tapThroughWindow(button);
    QTRY_VERIFY(env.alert());
    QCOMPARE(env.alert()->message(), QStringLiteral("当前正在进食中，确定开始断食吗？"));
    env.alert()->tap(1);
    QTRY_VERIFY(!env.alert());
}

// Out of reach before any plan was shown: the tab says so, and claims no phase (no "断食时间
// 00:00:00"); a plan shown before stays while a later reload fails.
void TestHomeScreen::planNeverLoadedIsSaid()
{
    // Errors are recorded across tests, so earlier ones are dropped before counting.
    env.feedback.errors.clear();
    env.services.data().setReply("GET", "/api/home/findPlanEntity", FakeReply::raw("", "text/plain", 503));
    // open() waits for a plan and would time out here, so the screen is built by hand.
    home = new HomeViewController;
    env.window->setRootViewController(new JKBaseNavgationController(home));
    QTRY_VERIFY(env.count("/api/home/findPlanEntity") >= 1);
    QVERIFY(waitForNetworkIdle());
    QTRY_VERIFY2(env.feedback.errors == QStringList{QStringLiteral("加载失败，请稍后重试")},
                 qPrintable(env.feedback.errors.join(QLatin1Char('|'))));
    QCOMPARE(home->titleL()->text(), QStringLiteral("计划加载失败"));
    homeHeaderView *header = home->headerView();
    // Dashes stand for an unknown time; "00:00:00" would look like a fast that has just begun.
    QCOMPARE(header->eatTime()->text(), QStringLiteral("--:--:--"));
    QVERIFY(header->eatLabel()->text().isEmpty());
    QVERIFY(!header->nomvaraeButton()->isVisibleTo(header));

    env.reply("GET", "/api/home/findPlanEntity", kFasting);
    home->relodData();
    QTRY_COMPARE(home->titleL()->text(), QStringLiteral("16:8 轻断食"));
    env.services.data().setReply("GET", "/api/home/findPlanEntity", FakeReply::raw("", "text/plain", 503));
    // Counting from here shows that the failing reload really went out, so the unchanged title is
    // not just the state before it.
    const int asked = env.count("/api/home/findPlanEntity");
    home->relodData();
    QTRY_VERIFY(env.count("/api/home/findPlanEntity") > asked);
    QVERIFY(waitForNetworkIdle());
    QCOMPARE(home->titleL()->text(), QStringLiteral("16:8 轻断食"));
    // The second failure is silent: a plan is on screen, so the one message from the first load
    // remains the only one.
    QCOMPARE(env.feedback.errors.size(), 1);
}

void TestHomeScreen::sleepKeepsTheClockRightAndAsksAgain()
{
    env.reply("GET", "/api/home/findPlanEntity", kLongFast);
    open();
    homeHeaderView *header = home->headerView();
    QVERIFY(waitForNetworkIdle());
    const int plans = env.count("/api/home/findPlanEntity");
    // The question after waking stays open, so what shows below comes from the ticks alone.
    FakeReply later = FakeReply::envelope(200, "ok", QJsonDocument::fromJson(kLongFast).object());
    later.stall = true;
    env.services.data().setReply("GET", "/api/home/findPlanEntity", later);

    // Thirty minutes asleep: no tick ran meanwhile; the first one after waking counts them.
    env.clock.suspend(30 * 60 * 1000);
    // 3600 + 1800 seconds have passed and 7200 - 1800 are left, so both fields read 01:30:00.
    QTRY_COMPARE(header->eatTime()->text(), QStringLiteral("01:30:00"));
    QCOMPARE(header->shengyuTime()->text(), QStringLiteral("01:30:00"));
    // And the plan is asked for again: the phase may have moved on meanwhile.
    QTRY_COMPARE(env.count("/api/home/findPlanEntity"), plans + 1);
    // A held request would keep the network from falling idle, which cleanup() waits for.
    env.services.data().releaseStalled();
}

void TestHomeScreen::sleepPastTheEndReloadsOnce()
{
    env.reply("GET", "/api/home/findPlanEntity", kLongFast);
    open();
    QVERIFY(waitForNetworkIdle());
    const int plans = env.count("/api/home/findPlanEntity");
    const int waters = env.count("/api/water/getWaterInfo");
    // Three hours are longer than the two that were left. Waking up and reaching zero are both
    // reasons to reload, and they must add up to one request.
    env.clock.suspend(3 * 3600 * 1000);
    QTRY_COMPARE(env.count("/api/home/findPlanEntity"), plans + 1);
    QTRY_COMPARE(env.count("/api/water/getWaterInfo"), waters + 1);
    QVERIFY(waitForNetworkIdle());
    // Checked again once the network is idle, since a second reload would show up after the first.
    QCOMPARE(env.count("/api/home/findPlanEntity"), plans + 1);
}

void TestHomeScreen::returnAfterAGapAsksForThePlanAndWater()
{
    env.reply("GET", "/api/home/findPlanEntity", kLongFast);
    open();
    homeHeaderView *header = home->headerView();
    QVERIFY(waitForNetworkIdle());
    const int plans = env.count("/api/home/findPlanEntity");
    const int waters = env.count("/api/water/getWaterInfo");
    // The user is elsewhere for a while; the ring keeps ticking in the background.
    const auto away = [&](int seconds) {
        // Emitting the signal by hand stands in for the user leaving the app; the window itself
        // does not change.
        emit qGuiApp->applicationStateChanged(Qt::ApplicationInactive);
        for (int s = 0; s < seconds; ++s) {
            env.clock.advanceSeconds(1);
            // Ticking through the absence rules out the wake-up reload: no gap lies between ticks,
            // so what asks again is the return itself.
            header->function();
        }
        emit qGuiApp->applicationStateChanged(Qt::ApplicationActive);
    };
    // Five seconds away are too short to be worth a request, ten minutes are not.
    away(5);
    QVERIFY(waitForNetworkIdle());
    QCOMPARE(env.count("/api/home/findPlanEntity"), plans);
    away(10 * 60);
    // 3600 + 5 + 600 = 4205 seconds.
    QCOMPARE(header->eatTime()->text(), QStringLiteral("01:10:05"));
    QTRY_COMPARE(env.count("/api/home/findPlanEntity"), plans + 1);
    // The cups may have changed meanwhile too.
    QTRY_COMPARE(env.count("/api/water/getWaterInfo"), waters + 1);
}

void TestHomeScreen::ticksStayOnTheSecondAfterAStall()
{
    env.reply("GET", "/api/home/findPlanEntity", kLongFast);
    open();
    homeHeaderView *header = home->headerView();
    // The event loop was held up: 1.7 s went by before the timer could fire.
    env.clock.advanceMs(1700);
    // Whole seconds are shown: 1.7 seconds count as one.
    QTRY_COMPARE(header->eatTime()->text(), QStringLiteral("01:00:01"));
    // The next tick aims at the next whole second since the reply, not one second after this late one.
    QVERIFY(header->timer()->isActive());
    // The next whole second lies at 2000 ms, and 2000 - 1700 leaves 300. A fixed interval of one
    // second would keep the display 0.7 seconds late from then on.
    QCOMPARE(header->timer()->interval(), 300);
    QVERIFY(header->timer()->remainingTime() <= 300);
}

namespace {
// Finds a button by the name assistive tools read, skipping hidden ones, and returns null when
// there is none; a test can thus also check that a button is gone.
Button *buttonNamed(QWidget *root, const QString &name)
{
    for (Button *b : root->findChildren<Button *>())
        if (b->accessibleName() == name && b->isVisibleTo(root->window()))
            return b;
    return nullptr;
}

// A tap as the user makes it: routed through the window to what lies under the button's centre.
void tap(QWidget *button)
{
    // A null from buttonNamed() ends here as a failed check instead of a crash.
    QVERIFY(button);
    // Scrolled into view first, as the user would.
    for (QWidget *w = button->parentWidget(); w; w = w->parentWidget())
        if (auto *view = qobject_cast<ScrollView *>(w))
            view->scrollRectToVisible(QRect(button->mapTo(view->contentWidget(), QPoint()), button->size()));
    QWidget *window = button->window();
    const QPoint at = button->mapTo(window, button->rect().center());
    // The widget at the button's centre must be the button itself. An overlay, alert or sheet on
    // top makes the test fail here, where a click sent directly to the button would go through.
    QCOMPARE(window->childAt(at), button);
    QTest::mouseClick(window->childAt(at), Qt::LeftButton, {}, button->rect().center());
}
} // namespace

void TestHomeScreen::cancelOnThePhaseAlertKeepsTheMarks()
{
    open();
    QVERIFY(waitForNetworkIdle());
    HomeRingView *ring = home->headerView()->backView();
    QTRY_COMPARE(ring->marks().size(), 1);
    // Kept as a copy, so it can still be compared after the alert has closed.
    const HomeRingView::Mark mark = ring->marks().value(0);
    // The fast has two seconds left, so the alert appears instead of an immediate switch.
    tap(home->headerView()->nomvaraeButton());
    Alert *alert = env.alert();
    QVERIFY(alert);
    Button *cancel = alert->buttons().value(1);
    QVERIFY(cancel);
    QCOMPARE(cancel->title(), QStringLiteral("取消"));
    tap(cancel);
    QTRY_VERIFY(!env.alert());
    // The ring is as it was: the same mark in its place, and nothing was sent.
    QCOMPARE(ring->marks().size(), 1);
    QCOMPARE(ring->marks().value(0).icon, mark.icon);
    QCOMPARE(ring->marks().value(0).position, mark.position);
    QCOMPARE(env.count("/api/home/startPlanning"), 0);
}

// The "+" is covered by the request's overlay until its answer: a quick double tap adds one cup.
void TestHomeScreen::quickDoubleTapOnPlusAddsOneCup()
{
    open();
    QVERIFY(waitForNetworkIdle());
    auto *water = qobject_cast<homeOneTableViewCell *>(home->cell("homeOneTableViewCell"));
    QVERIFY(water);
    // The overlays as the app draws them, not the recording stand-in.
    JXNetworkingRequestManager::sharedJXNetworkingRequestManager()->setFeedback(nullptr);
    // Runs on a failed check too: it lets the held request finish and puts the recorder back,
    // without which later tests would see no recorded errors.
    const auto recorded = qScopeGuard([this] {
        env.services.data().releaseStalled();
        JXNetworkingRequestManager::sharedJXNetworkingRequestManager()->setFeedback(&env.feedback);
    });
    FakeReply held = FakeReply::envelope(200);
    // The answer is held so that the first request is still open when the second tap lands.
    held.stall = true;
    env.services.data().setReply("GET", "/api/water/createWaterInfo", held);

    QVERIFY(doubleTapThroughWindow(water->addButtonWidget(), 40));
    QTRY_COMPARE(env.count("/api/water/createWaterInfo"), 1);
    env.services.data().releaseStalled();
    QTRY_VERIFY(env.count("/api/water/getWaterInfo") >= 2); // the one cup reloads the card
    QVERIFY(waitForNetworkIdle());
    // Counted again after everything has settled, in case the second tap's request was merely
    // late.
    QCOMPARE(env.count("/api/water/createWaterInfo"), 1);
}

void TestHomeScreen::failedWaterAddDoesNotReload_data()
{
    QTest::addColumn<FakeReply>("answer");
    // One answer is a well-formed refusal, the other is not an envelope at all; they fail at
    // different steps of reading the reply, and neither may count as an added cup.
    QTest::newRow("refused") << FakeReply::envelope(500, "服务繁忙");
    QTest::newRow("not a reply") << FakeReply::raw("<html>502</html>", "text/html", 502);
}

void TestHomeScreen::failedWaterAddDoesNotReload()
{
    QFETCH(FakeReply, answer);
    open();
    QVERIFY(waitForNetworkIdle());
    auto *water = qobject_cast<homeOneTableViewCell *>(home->cell("homeOneTableViewCell"));
    const int waters = env.count("/api/water/getWaterInfo");
    const int plans = env.count("/api/home/findPlanEntity");
    env.services.data().setReply("GET", "/api/water/createWaterInfo", answer);
    tap(water->addButtonWidget());
    QTRY_COMPARE(env.count("/api/water/createWaterInfo"), 1);
    // Without this wait the counts below would be compared before an unwanted reload could go out.
    QVERIFY(waitForNetworkIdle());
    QCOMPARE(env.count("/api/water/getWaterInfo"), waters);
    QCOMPARE(env.count("/api/home/findPlanEntity"), plans);
    QCOMPARE(water->yijingWater()->text(), QStringLiteral("800ml"));
}

void TestHomeScreen::refusedSwitchLeavesThePhaseButtonWorking_data()
{
    QTest::addColumn<FakeReply>("answer");
    // A refusal carried in an envelope and a bare HTTP failure both have to end the switching
    // state.
    QTest::newRow("refused by the service") << FakeReply::envelope(400, "切换失败");
    QTest::newRow("failed on the way") << FakeReply::raw("", "text/plain", 500);
}

void TestHomeScreen::refusedSwitchLeavesThePhaseButtonWorking()
{
    QFETCH(FakeReply, answer);
    // No time left: each tap switches at once, without the alert.
    env.reply("GET", "/api/home/findPlanEntity",
              R"({"mod":"1","type":"1","button":"开始进食","current_remaining":-20})");
    env.services.data().setReply("POST", "/api/home/startPlanning", answer);
    open();
    QVERIFY(waitForNetworkIdle());
    const int plans = env.count("/api/home/findPlanEntity");
    Button *phase = home->headerView()->nomvaraeButton();
    // The second round is the point of the test: the button must work again after a failure, so
    // the number of requests follows the number of attempts.
    for (int attempt = 1; attempt <= 2; ++attempt) {
        tap(phase);
        QVERIFY(!env.alert());
        QTRY_COMPARE(env.count("/api/home/startPlanning"), attempt);
        // As long as the screen counts as switching, the next tap would be ignored.
        QTRY_VERIFY(!home->isSwitching());
        QVERIFY(waitForNetworkIdle());
    }
    // The phase and the screen stay as they were.
    QCOMPARE(env.count("/api/home/findPlanEntity"), plans);
    QCOMPARE(phase->title(), QStringLiteral("开始进食"));
}

void TestHomeScreen::histogramShowsTheWeekAndNow()
{
    // Set before opening, since the marker is placed from the clock. 6 March 2024 is a Wednesday,
    // which agrees with weekly_current "3".
    env.clock.setNow(QDateTime(QDate(2024, 3, 6), QTime(8, 30), QTimeZone("Asia/Shanghai")));
    env.reply("GET", "/api/home/findPlanEntity", R"({"mod":"2","type":"1","weekly_current":"3",
        "weekly_json":[{"min":12,"max":20},{"min":0,"max":16},{"min":"6","max":"18"},{"min":4,"max":4},
                       {"min":0,"max":24},{"min":9.7,"max":13.5},{"min":12,"max":20}]})");
    open();
    auto *histogram = qobject_cast<homeHistogramTableViewCell *>(home->cell("homeHistogramTableViewCell"));
    QVERIFY(histogram);
    const QList<QWidget *> columns = histogram->viewArray();
    QCOMPARE(columns.size(), 7);
    // Each bar spans its day's window: 6.875 points an hour, hour 0 at the column's bottom.
    const QList<QPair<int, QRect>> expected = {{0, QRect(12, 28, 6, 55)}, {1, QRect(12, 55, 6, 110)},
                                               {2, QRect(12, 41, 6, 83)}, {4, QRect(12, 0, 6, 165)},
                                               {5, QRect(12, 76, 6, 28)}, {6, QRect(12, 28, 6, 55)}};
    // Six bars for seven days: the fourth, from 4 to 4, has no length. Fractions are cut off, so
    // 9.7 to 13.5 becomes 9 to 13, which is 4 * 6.875 = 27.5 points.
    QCOMPARE(histogram->bars().size(), expected.size());
    for (const auto &[column, rect] : expected) {
        QWidget *bar = nullptr;
        // The bars are found by their parent column, so the test does not depend on their order in
        // the list.
        for (QWidget *b : histogram->bars())
            bar = b->parentWidget() == columns.at(column) ? b : bar;
        QVERIFY2(bar, qPrintable(QString::number(column)));
        // One point of tolerance allows for rounding to whole pixels: 27.5 may be drawn as 27 or
        // 28.
        QVERIFY2(std::abs(bar->y() - rect.y()) <= 1 && std::abs(bar->height() - rect.height()) <= 1,
                 qPrintable(QStringLiteral("column %1: %2 %3").arg(column).arg(bar->y()).arg(bar->height())));
    }
    // The marker stands in today's column (the third), its bottom at 08:30: 58.4375 points up.
    QWidget *marker = histogram->marker();
    QVERIFY(marker);
    const QRect today(columns.at(2)->mapTo(histogram, QPoint()), columns.at(2)->size());
    const QRect mark(marker->mapTo(histogram, QPoint()), marker->size());
    QVERIFY2(std::abs(mark.center().x() - today.center().x()) <= 1, qPrintable(QString::number(mark.center().x())));
    // QRect::bottom() is the last row inside the rectangle, one less than y plus height, hence the
    // + 1 on both sides.
    QVERIFY2(std::abs((today.bottom() + 1 - 58.4375) - (mark.bottom() + 1)) <= 1,
             qPrintable(QString::number(today.bottom() - mark.bottom())));
    // The clock is shared by the tests, and later ones expect to start on this day.
    env.clock.setNow(QDateTime(QDate(2024, 3, 1), QTime(8, 0), QTimeZone("Asia/Shanghai")));
}

void TestHomeScreen::waterCardHidesGlucosePartWithoutStatus()
{
    open();
    auto *water = qobject_cast<homeOneTableViewCell *>(home->cell("homeOneTableViewCell"));
    // Checked with a status first, so that the hiding below is a real change on the same card.
    QVERIFY(water->hideenView()->isVisibleTo(water));
    QCOMPARE(water->contentLabel()->text(), QStringLiteral("血糖稳定期"));
    // An empty object, a null and a missing key are three ways to have no status; the last string
    // is mere filler that keeps the JSON valid.
    for (const char *status : {R"("blood_glucose_status":{})", R"("blood_glucose_status":null)", R"("x":1)"}) {
        env.reply("GET", "/api/home/findPlanEntity",
                  QByteArray(R"({"mod":"1","type":"1","current_remaining":100,)") + status + "}");
        const int plans = env.count("/api/home/findPlanEntity");
        home->relodData();
        QTRY_COMPARE(env.count("/api/home/findPlanEntity"), plans + 1);
        // The height drops from 246 to 160 once the reply has been applied, which makes it a good
        // sign to wait for.
        QTRY_COMPARE(home->rowHeight(0), 160);
        QVERIFY2(!water->hideenView()->isVisibleTo(water), status);
        // The button that opens the stage page goes with the hidden part, as there is no status to
        // show there.
        QVERIFY(!buttonNamed(home, QStringLiteral("血糖阶段")));
        QVERIFY(waitForNetworkIdle());
    }
}

void TestHomeScreen::cardsOpenTheirPages()
{
    open();
    auto *nav = qobject_cast<NavigationController *>(home->navigationController());
    QVERIFY(nav);
    // Taps the named button and returns the page it opened, or null when the button is missing, no
    // page was pushed, or the page is of another class.
    const auto openAndReturn = [&](const QString &button, const char *page) -> ViewController * {
        Button *b = buttonNamed(home, button);
        if (!b)
            return nullptr;
        tap(b);
        // Two controllers on the stack are the home screen and the page just opened.
        if (!QTest::qWaitFor([&] { return nav->count() == 2; }))
            return nullptr;
        ViewController *top = nav->topViewController();
        return top && QByteArray(top->metaObject()->className()) == page ? top : nullptr;
    };
    const auto back = [&] {
        nav->popViewControllerAnimated(false);
        QTRY_COMPARE(nav->count(), 1);
        // Coming back reloads the plan and the water; the next tap waits until that is over.
        QVERIFY(waitForNetworkIdle());
    };

    QVERIFY(openAndReturn(QStringLiteral("饮水记录"), "recordWaterViewController"));
    back();
    // The stage page gets the plan's status.
    auto *stage =
        qobject_cast<BloodSugarViewController *>(openAndReturn(QStringLiteral("血糖阶段"), "BloodSugarViewController"));
    QVERIFY(stage);
    // The stage page shows the very status the plan holds, handed over when it was opened.
    QCOMPARE(stage->dict(), home->plan().bloodGlucoseStatus());
    QCOMPARE(stage->dict().value("name").toString(), QStringLiteral("血糖稳定期"));
    back();
    QVERIFY(openAndReturn(QStringLiteral("更多断食小知识"), "PiguTipViewController"));
    back();

    // An eating phase shows the food plan, whose button opens the meal choice.
    env.reply("GET", "/api/home/findPlanEntity", kWeekEating);
    home->relodData();
    // The eating phase replaces the fasting card, so the food card first has to be created and
    // shown.
    QTRY_VERIFY(home->cell("userPlanFoofTableViewCell") && home->cell("userPlanFoofTableViewCell")->isVisible());
    QVERIFY(waitForNetworkIdle());
    auto *food = qobject_cast<userPlanFoofTableViewCell *>(home->cell("userPlanFoofTableViewCell"));
    tap(food->moreButton());
    QTRY_COMPARE(nav->count(), 2);
    QVERIFY(qobject_cast<TheRecipeViewController *>(nav->topViewController()));
    back();
}

// Whatever the user did elsewhere (a pushed page, another tab) may have changed the plan and the
// water: coming back asks for both once more.
void TestHomeScreen::comingBackAsksAgain()
{
    home = new HomeViewController;
    auto *nav = new JKBaseNavgationController(home);
    auto *tabs = new TabBarController;
    tabs->setViewControllers({nav, new ViewController});
    env.window->setRootViewController(tabs);
    QTRY_VERIFY_WITH_TIMEOUT(!home->plan().isEmpty() && !home->waterDict().isEmpty(), 5000);
    QVERIFY(waitForNetworkIdle());
    // Waits for both counts to match exactly: one request too many makes it time out just like one
    // too few.
    const auto asked = [&](int plans, int waters) {
        return QTest::qWaitFor([&] {
            return env.count("/api/home/findPlanEntity") == plans && env.count("/api/water/getWaterInfo") == waters;
        });
    };
    int plans = env.count("/api/home/findPlanEntity");
    int waters = env.count("/api/water/getWaterInfo");

    nav->pushViewController(new ViewController, false);
    // Leaving must not ask for anything; the requests belong to the return.
    QVERIFY(waitForNetworkIdle());
    QCOMPARE(env.count("/api/home/findPlanEntity"), plans);
    nav->popViewControllerAnimated(false);
    QVERIFY(asked(++plans, ++waters));

    tabs->setSelectedIndex(1);
    QVERIFY(waitForNetworkIdle());
    QCOMPARE(env.count("/api/home/findPlanEntity"), plans);
    tabs->setSelectedIndex(0);
    QVERIFY(asked(++plans, ++waters));
    // Once the network is idle the counts must still be the same, which excludes a second, later
    // reload.
    QVERIFY(waitForNetworkIdle());
    QCOMPARE(env.count("/api/home/findPlanEntity"), plans);
    QCOMPARE(env.count("/api/water/getWaterInfo"), waters);
}

void TestHomeScreen::weightSheetSavesAndReloads()
{
    // init() has no reply for this path, so the test supplies it.
    env.reply("GET", "/api/weight/setCurrentWeight", "{}");
    open();
    QVERIFY(waitForNetworkIdle());
    const int plans = env.count("/api/home/findPlanEntity");
    const int waters = env.count("/api/water/getWaterInfo");
    Button *weight = buttonNamed(home, QStringLiteral("记录体重"));
    tap(weight);
    // The sheet removes itself after saving; the QPointer then turns null instead of dangling, and
    // the last check waits for that.
    QPointer<homeEditWeightView> sheet = env.window->findChild<homeEditWeightView *>();
    QVERIFY(sheet && sheet->isVisible());
    tap(sheet->sureButtonWidget());
    QTRY_COMPARE(env.count("/api/weight/setCurrentWeight"), 1);
    // Saved: the card asks for the plan and the water again.
    QTRY_COMPARE(env.count("/api/home/findPlanEntity"), plans + 1);
    QTRY_COMPARE(env.count("/api/water/getWaterInfo"), waters + 1);
    QTRY_VERIFY(sheet.isNull());
}

void TestHomeScreen::weightSheetOpensOnTheCardsWeight_data()
{
    QTest::addColumn<QByteArray>("water");
    QTest::addColumn<QString>("shown"); // kilograms and tenths rows as text
    QTest::addColumn<QString>("sent");  // saved untouched
    QTest::newRow("known") << kWater << "65.5"
                           << "65.5";
    // With an empty weight the sheet opens on 60.0, and this is also what gets sent when the user
    // confirms without turning the wheels.
    QTest::newRow("never entered") << QByteArray(R"({"finish_num":"0","water_total":"2000","current_weight":""})")
                                   << "60.0"
                                   << "60.0";
}

void TestHomeScreen::weightSheetOpensOnTheCardsWeight()
{
    QFETCH(QByteArray, water);
    env.reply("GET", "/api/water/getWaterInfo", water);
    env.reply("GET", "/api/weight/setCurrentWeight", "{}");
    open();
    QVERIFY(waitForNetworkIdle());
    tap(buttonNamed(home, QStringLiteral("记录体重")));
    QPointer<homeEditWeightView> sheet = env.window->findChild<homeEditWeightView *>();
    QVERIFY(sheet && sheet->isVisible());
    // The two wheels are joined with a dot: row "65" and row "5" read as "65.5".
    QTEST(sheet->weightArray().value(sheet->weightSelectRow()) + "." + sheet->flotArray().value(sheet->flotSelectRow()),
          "shown");
    tap(sheet->sureButtonWidget());
    QTRY_COMPARE(env.count("/api/weight/setCurrentWeight"), 1);
    // Confirming without a change sends what the wheels showed, so the shown and the sent value
    // are compared separately.
    QTEST(env.last("/api/weight/setCurrentWeight").query().value("current_weight"), "sent");
    QTRY_VERIFY(sheet.isNull());
}

// A user who never entered a weight sees "--" on the card, not an empty space.
void TestHomeScreen::unknownWeightShowsAsUnknown()
{
    homeOneTableViewCell card;
    card.setdict(QJsonObject{{"finish_num", "0"}, {"water_total", "2000"}, {"current_weight", "66.5"}});
    QCOMPARE(card.weightLabel()->text(), QStringLiteral("66.5"));
    // The same card is filled again on purpose: the earlier 66.5 must give way to the dashes and
    // not stay behind. The last fill does the same with the key absent.
    card.setdict(QJsonObject{{"finish_num", "0"}, {"water_total", "2000"}, {"current_weight", ""}});
    QCOMPARE(card.weightLabel()->text(), QStringLiteral("--"));
    card.setdict(QJsonObject{{"finish_num", "0"}, {"water_total", "2000"}});
    QCOMPARE(card.weightLabel()->text(), QStringLiteral("--"));
}

// Widgets need a full application object, which this main creates before running the slots.
QTEST_MAIN(TestHomeScreen)
#include "tst_home_screen.moc"
