/*
 * Tests the last stretch of onboarding: the page with three plan levels, the counting report and
 * the result card whose continue button asks for the launch step. init() puts a plain root page
 * into a fresh window and push() sets the page under test on top, so the navigation count is 2
 * once a single page is pushed. The pages hand their data on through LeadUserInfo in the stored
 * defaults, written by the level page and read by the result card, which is why that key is
 * removed before each test. The report is advanced by calling timerupload() directly instead of
 * waiting for its timer.
 */
#include "core/ActivationService.h"
#include "core/UserDefaults.h"
#include "core/ui/JKBaseNavgationController.h"
#include "core/ui/JKBaseViewController.h"
#include "plan/onboarding/LeadTheProblemViewController.h"
#include "plan/onboarding/LeadUserInfo.h"
#include "plan/onboarding/OnboardingPicture.h"
#include "plan/onboarding/OnboardingProgressBar.h"
#include "plan/onboarding/leadPlanViewController.h"
#include "plan/onboarding/leadResultsViewController.h"
#include "plan/onboarding/leadreportBeforeViewController.h"
#include "platform/ui/Button.h"
#include "platform/ui/Window.h"
#include "tests/support/ScreenTestEnv.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {
const QByteArray kLevels = "/api/answe/byTargetTime";

// Each level has its own weeks, loss and date, so a label tells which level was read: 8 weeks,
// 6.3kg and 2024-05-01 can only be the normal one. The code is a parameter so that a test can send
// the same data under another code.
FakeReply levelsReply(qint64 code = 200)
{
    return FakeReply::envelope(code, "ok",
                               QJsonDocument::fromJson(R"({
        "simple": {"simple_time": "12", "content": "4.5kg", "end_date": "2024-06-01"},
        "normal": {"normal_time": "8", "content": "6.3kg", "end_date": "2024-05-01"},
        "challenge": {"challenge_time": "5", "content": "8.1kg", "end_date": "2024-04-05"}
    })")
                                   .object());
}

// A plain root page under the pages being tried, as the questionnaire is in the app.
class RootPage final : public JKBaseViewController
{
};
} // namespace

class TestLeadResults final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void levelPageReadsEachLevel();
    void levelReplyUsedWhateverItsCode();
    void levelPageWithoutData();
    void continueWithoutTouchingStoresNormal();
    void reportReachesResultOnce();
    void reportLeftEarlyOpensNothing();
    void resultCardAndLaunchStep();
    void resultCardWithoutUserInfo();
    void wholeEndOfOnboarding();

private:
    template <typename Page> Page *push(Page *page);
    ScreenTestEnv env;
    // Follows the controller that is currently the window's root. wholeEndOfOnboarding() installs
    // another one and assigns it here, so that the count and top page checks look at the right
    // stack.
    QPointer<JKBaseNavgationController> m_nav;
};

void TestLeadResults::initTestCase()
{
    QVERIFY(env.start());
}

void TestLeadResults::cleanupTestCase()
{
    env.stop();
}

void TestLeadResults::init()
{
    ActivationService::shared().reset();
    UserDefaults::standardUserDefaults().setObject("u-1", "UID");
    UserDefaults::standardUserDefaults().removeObjectForKey(LeadUserInfo::kKey);
    env.newCase();
    // The level page asks for this by itself when pushed, so a test that needs another reply sets
    // it before calling push().
    env.data().setReply("GET", kLevels, levelsReply());
    env.recordNavigation();
    env.freshWindow();
    m_nav = new JKBaseNavgationController(new RootPage);
    env.window->setRootViewController(m_nav);
    env.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(env.window.get()));
}

void TestLeadResults::cleanup()
{
    env.window.reset();
    env.navigator.reset();
}

// Pushes without animation and ends the transition, so the page is on top and counted when this
// returns. The view is loaded as well, which lets callers read labels and press buttons at once.
// Values the page shows or sends, such as currentW and targetW, have to be set before the call.
// The concrete type is returned to spare callers a cast.
template <typename Page> Page *TestLeadResults::push(Page *page)
{
    m_nav->pushViewController(page, false);
    m_nav->finishTransition();
    page->loadViewIfNeeded();
    return page;
}

void TestLeadResults::levelPageReadsEachLevel()
{
    auto *levels = new leadResultsViewController;
    levels->currentW = "60kg";
    levels->targetW = "53.7kg";
    push(levels);
    leadResultView *card = levels->resultView();
    QCOMPARE(card->currentWightLabel->text(), "60kg");
    QCOMPARE(card->targetWightLabel->text(), "53.7kg");
    // The normal level is selected from the start, before the reply has arrived.
    QVERIFY(card->twoButton->isSelected());

    // The week label serves as the sign that the reply has been handled; the labels after it are
    // then compared without waiting.
    QTRY_COMPARE_WITH_TIMEOUT(card->weekLabel->text(), QStringLiteral("8周完成"), 5000);
    const FakeRequest sent = env.data().lastRequest();
    // The weights go out with their unit, as "60kg" and not "60".
    QCOMPARE(sent.query(), (QMap<QString, QString>{{"current_weight", "60kg"}, {"target_weight", "53.7kg"}}));
    QCOMPARE(env.feedback.loadingShown, 0);
    QCOMPARE(card->lossWeightLabel->text(), "6.3kg");
    QCOMPARE(card->timeLabel->text(), "2024-05-01");
    QCOMPARE(card->subLabel->text(), "根据我们的推荐，这个级别的计划,是获得可持续成功的最佳计划!");

    QList<int> picked;
    // The page's own handler is kept and called from the wrapper, since it is what fills the
    // labels for the chosen level. Replacing it outright would record the taps but leave the
    // labels unchanged.
    auto showLevel = card->buttonBlock;
    card->buttonBlock = [&](int index) {
        picked << index;
        showLevel(index);
    };
    QTest::mouseClick(card->threeButton, Qt::LeftButton);
    QCOMPARE(card->weekLabel->text(), "5周完成");
    QCOMPARE(card->lossWeightLabel->text(), "8.1kg");
    QCOMPARE(card->subLabel->text(), "最有挑战性的计划，如果没有断食经验，建议先从正常模式尝试!!");
    QTest::mouseClick(card->threeButton, Qt::LeftButton); // already chosen
    QTest::mouseClick(card->oneButton, Qt::LeftButton);
    // Three clicks give two entries: index 2 for the third button and 0 for the first. The
    // repeated click on the selected button does not call the block.
    QCOMPARE(picked, (QList<int>{2, 0}));
    QVERIFY(card->oneButton->isSelected());
    QVERIFY(!card->twoButton->isSelected() && !card->threeButton->isSelected());
    QCOMPARE(card->weekLabel->text(), "12周完成");
    QCOMPARE(card->timeLabel->text(), "2024-06-01");

    // The first level is selected at this point, so its date 2024-06-01 is stored, not the normal
    // level's 2024-05-01. The weights are stored with their unit.
    QTest::mouseClick(card->goButton, Qt::LeftButton);
    const LeadUserInfo info = LeadUserInfo::load();
    QCOMPARE(info.dangqian, "60kg");
    QCOMPARE(info.mubiao, "53.7kg");
    QCOMPARE(info.yujitime, "2024-06-01");
    QVERIFY(qobject_cast<leadreportBeforeViewController *>(m_nav->topViewController()));
    // The root page, the level page and the report.
    QCOMPARE(m_nav->count(), 3);
    // A second tap during the slide opens no second report.
    levels->backAction();
    QCOMPARE(m_nav->count(), 3);
}

void TestLeadResults::levelReplyUsedWhateverItsCode()
{
    // Code 0 in place of 200 with the same data: the normal level's 8 weeks must still appear.
    env.data().setReply("GET", kLevels, levelsReply(0));
    auto *levels = push(new leadResultsViewController);
    QTRY_COMPARE_WITH_TIMEOUT(levels->resultView()->weekLabel->text(), QStringLiteral("8周完成"), 5000);
}

void TestLeadResults::levelPageWithoutData()
{
    // The data is a string where an object is expected, so no level can be read. The week label is
    // left with its suffix and no number, and continuing stores an empty date.
    env.data().setReply("GET", kLevels, FakeReply::envelope(200, "ok", QJsonValue("none")));
    auto *levels = push(new leadResultsViewController);
    QTRY_COMPARE_WITH_TIMEOUT(levels->resultView()->weekLabel->text(), QStringLiteral("周完成"), 5000);
    QCOMPARE(levels->resultView()->timeLabel->text(), "");
    levels->backAction();
    QCOMPARE(LeadUserInfo::load().yujitime, "");
}

void TestLeadResults::continueWithoutTouchingStoresNormal()
{
    auto *levels = new leadResultsViewController;
    levels->currentW = "70kg";
    levels->targetW = "65kg";
    push(levels);
    // dict is filled from the reply. Continuing earlier would find no end date to store.
    QTRY_VERIFY_WITH_TIMEOUT(!levels->dict.isEmpty(), 5000);
    // Despite its name, backAction() is the step forward on this page: it stores the user info. No
    // level was tapped, so the preselected normal one supplies the date.
    levels->backAction();
    QCOMPARE(LeadUserInfo::load().yujitime, "2024-05-01");
}

void TestLeadResults::reportReachesResultOnce()
{
    auto *report = push(new leadreportBeforeViewController);
    QVERIFY(report->timer() && report->timer()->isActive());
    // At 60 ms a tick the full count of 100 takes about 6 seconds, so the test makes the ticks
    // itself.
    QCOMPARE(report->timer()->interval(), 60);
    QCOMPARE(report->backImage->imageName(), "lead_lunbo_1");
    report->showSecondPicture();
    QCOMPARE(report->backImage->imageName(), "lead_lunbo_2");
    report->showThirdPicture();
    QCOMPARE(report->backImage->imageName(), "lead_lunbo_3");

    // The label trails the count by one: the first tick shows 0%, and after 50 ticks it says 49%
    // while the bar stands at 50 / 100 = 0.5.
    report->timerupload();
    QCOMPARE(report->jinduLabel->text(), "0%");
    for (int i = 1; i < 50; ++i)
        report->timerupload();
    QCOMPARE(report->jinduLabel->text(), "49%");
    QCOMPARE(report->progessV->progress(), 0.5);
    for (int i = 50; i < 99; ++i)
        report->timerupload();
    QCOMPARE(report->jinduLabel->text(), "98%");
    QCOMPARE(m_nav->topViewController(), report);

    // This is the hundredth tick. The bar is full, the label ends at 99%, the timer is gone and
    // the result page opens within the same call.
    report->timerupload();
    QCOMPARE(report->jinduLabel->text(), "99%");
    QCOMPARE(report->progessV->progress(), 1.0);
    QVERIFY(!report->timer());
    QVERIFY(qobject_cast<leadPlanViewController *>(m_nav->topViewController()));
    // The result took the report's place: going back leads past it.
    QCOMPARE(m_nav->count(), 2);

    QPointer<ViewController> result = m_nav->topViewController();
    for (int i = 0; i < 10; ++i) {
        if (report)
            report->timerupload();
    }
    QCOMPARE(m_nav->count(), 2);
    QCOMPARE(m_nav->topViewController(), result.data());
}

void TestLeadResults::reportLeftEarlyOpensNothing()
{
    auto *report = push(new leadreportBeforeViewController);
    for (int i = 0; i < 30; ++i)
        report->timerupload();
    m_nav->popViewControllerAnimated(false);
    m_nav->finishTransition();
    if (report) {
        QVERIFY(!report->timer());
        for (int i = 0; i < 100; ++i)
            report->timerupload();
        QCOMPARE(report->indexs(), 30);
    }
    // Only the root page is left, so the count that was broken off after 30 ticks opened no
    // result.
    QCOMPARE(m_nav->count(), 1);
}

void TestLeadResults::resultCardAndLaunchStep()
{
    // Stored before the push, because the card takes its values from the stored info and not from
    // the page that precedes it.
    LeadUserInfo{"60kg", "53.7kg", "2024-05-01"}.store();
    auto *result = push(new leadPlanViewController);
    leadPlainView *card = result->plainView();
    // 60 - 53.7 = 6.3, written with one decimal and a capital KG, while the two weight labels
    // repeat the stored text as it is.
    QCOMPARE(card->yujiweightlabel->text(), "预计总减重：6.3KG");
    QCOMPARE(card->cureetnLabel->text(), "60kg");
    QCOMPARE(card->targetLabel->text(), "53.7kg");
    QCOMPARE(card->nowDayLabel->text(), "今天");
    QCOMPARE(card->targetDayLabel->text(), "2024-05-01");

    card->gobuttonClick(); // the page leaves the card's own callback unset
    QVERIFY(env.navigator->calls.isEmpty());
    // On this page backAction() asks for nothing, unlike the method of the same name on the level
    // page. Only the continue button requests the launch step.
    result->backAction();
    QVERIFY(env.navigator->calls.isEmpty());
    QTest::mouseClick(result->continueButton(), Qt::LeftButton);
    QCOMPARE(env.navigator->calls, QStringList{"reloadWind"});
}

void TestLeadResults::resultCardWithoutUserInfo()
{
    // The stored object has no yujitime, so the date label stays empty. The target lies above the
    // current weight, and 50 - 53.7 = -3.7 is shown with its sign.
    UserDefaults::standardUserDefaults().setObject(R"({"dangqian":"50kg","mubiao":"53.7kg"})", LeadUserInfo::kKey);
    auto *result = push(new leadPlanViewController);
    QCOMPARE(result->plainView()->yujiweightlabel->text(), "预计总减重：-3.7KG");
    QCOMPARE(result->plainView()->targetDayLabel->text(), "");

    UserDefaults::standardUserDefaults().removeObjectForKey(LeadUserInfo::kKey);
    // getdata() reads the defaults again, so the same card can be checked in a second state. With
    // nothing stored both weights count as 0, giving 0.0KG, while the weight labels are empty
    // rather than "0".
    result->plainView()->getdata();
    QCOMPARE(result->plainView()->yujiweightlabel->text(), "预计总减重：0.0KG");
    QCOMPARE(result->plainView()->cureetnLabel->text(), "");
    QCOMPARE(result->plainView()->nowDayLabel->text(), "今天");
}

// Walks the same pages as the tests above, but lets the app open each of them, starting from a
// questionnaire that is clicked through without typing. What arrives on the result card has
// therefore passed through every page in between.
void TestLeadResults::wholeEndOfOnboarding()
{
    env.data().setReply("GET", "/api/answe/byWeightRange",
                        FakeReply::envelope(200, "ok", QJsonObject{{"min", "50"}, {"max", "60"}, {"bmi", "21"}}));
    env.data().setReply("GET", "/api/answe/createWeightInfo", FakeReply::envelope(200, "ok", QJsonObject{}));
    auto *questions = new LeadTheProblemViewController;
    // The questionnaire is the root of a new navigation controller that replaces the one from
    // init().
    env.window->setRootViewController(m_nav = new JKBaseNavgationController(questions));
    QTRY_VERIFY_WITH_TIMEOUT(questions->isViewLoaded(), 2000);
    for (int i = 0; i < 5; ++i)
        QTest::mouseClick(questions->nextButton, Qt::LeftButton);
    // Step 5 asks for the target weight and is the last one. The sixth click has to wait for it,
    // since that click sends the answers and leads to the levels.
    QTRY_COMPARE_WITH_TIMEOUT(questions->viewIndex(), 5, 5000);
    QTest::mouseClick(questions->nextButton, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<leadResultsViewController *>(m_nav->topViewController()), 5000);
    auto *levels = qobject_cast<leadResultsViewController *>(m_nav->topViewController());
    // The app's own code opened this page, not push(), so the test ends the transition itself
    // before it goes on clicking.
    m_nav->finishTransition();
    QTRY_VERIFY_WITH_TIMEOUT(!levels->dict.isEmpty(), 5000);
    QTest::mouseClick(levels->resultView()->goButton, Qt::LeftButton);
    auto *report = qobject_cast<leadreportBeforeViewController *>(m_nav->topViewController());
    QVERIFY(report);
    m_nav->finishTransition();
    while (report && report->timer())
        report->timerupload();
    auto *result = qobject_cast<leadPlanViewController *>(m_nav->topViewController());
    m_nav->finishTransition();
    // The untouched questionnaire stands for 60 and 53.7, hence 6.3, and the untouched level page
    // for the normal level's date.
    QCOMPARE(result->plainView()->yujiweightlabel->text(), "预计总减重：6.3KG");
    QCOMPARE(result->plainView()->targetDayLabel->text(), "2024-05-01");
    QTest::mouseClick(result->continueButton(), Qt::LeftButton);
    QCOMPARE(env.navigator->calls, QStringList{"reloadWind"});
}

QTEST_MAIN(TestLeadResults)
#include "tst_lead_results.moc"
