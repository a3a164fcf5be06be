/*
 * Runs a complete AppDelegate through a first launch and clicks its way on from page to page. Each
 * test creates its own application and finds the current page with top(), because the navigation
 * changes along the way and pages cannot be held on to. consentToIntroduction() does the part both
 * tests share and first wipes what an earlier test stored. The fake services and their sample
 * state are set up once for the whole run, so request counts have to be compared as differences.
 */
#include "app/AppDelegate.h"
#include "app/StartViewAlert.h"
#include "app/StartViewController.h"
#include "core/ActivationService.h"
#include "core/UserDefaults.h"
#include "fakes/SampleState.h"
#include "plan/detail/PlanButton.h"
#include "plan/detail/UserPlanViewController.h"
#include "plan/list/NomvaraViewController.h"
#include "plan/list/PlanCardButton.h"
#include "plan/list/PlanDayView.h"
#include "plan/list/nomvaraShowImageView.h"
#include "plan/onboarding/IDFView.h"
#include "plan/onboarding/IDFViewController.h"
#include "plan/onboarding/LeadTheProblemViewController.h"
#include "plan/onboarding/LeadUserInfo.h"
#include "plan/onboarding/leadPlanViewController.h"
#include "plan/onboarding/leadResultsViewController.h"
#include "plan/onboarding/leadreportBeforeViewController.h"
#include "plan/problem/ProblemIdentificationViewController.h"
#include "plan/problem/problrmOneView.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "tests/support/ScreenTestEnv.h"
#include "tests/support/Taps.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

// A new user from the consent sheet through onboarding to the plan list and on to plan 16, against
// the sample services.
class TestNewUserFlow final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase() { env.stop(); }
    void consentToPlanList();
    void doubleClickOnStartTestBeginsAtTheFirstStep();

private:
    // Asks the window for its visible navigation controller on each call, since the app replaces
    // it during the flow. The result is null when there is none or when the top page has another
    // type, which makes the call usable as a condition to wait on.
    template <typename Page> Page *top(AppDelegate &app) const
    {
        NavigationController *navigation = app.window()->visibleNavigationController();
        return navigation ? qobject_cast<Page *>(navigation->topViewController()) : nullptr;
    }

    // A new user's start: agrees on the consent sheet and waits for the introduction and for the
    // identifier activation stores. Null when either never comes.
    IDFViewController *consentToIntroduction(AppDelegate &app) const
    {
        // Both must be cleared before the launch, which would otherwise find the UID and the
        // answers the previous test left in the same process.
        UserDefaults::standardUserDefaults().replaceAll({});
        ActivationService::shared().reset();
        // The start page can be on top before its alert exists, so the wait asks for both.
        if (!app.didFinishLaunchingWithOptions({}) ||
            !QTest::qWaitFor([&] { return top<StartViewController>(app) && top<StartViewController>(app)->alert(); },
                             5000))
            return nullptr;
        QTest::mouseClick(top<StartViewController>(app)->alert()->agreeButton(), Qt::LeftButton);
        // The defaults were emptied above, so a UID found now can only come from this launch.
        // Waiting for it here keeps the activation from finishing at some random point later in
        // the test.
        if (!QTest::qWaitFor([&] { return top<IDFViewController>(app) != nullptr; }, 10000) ||
            !QTest::qWaitFor([] { return !ActivationService::storedUid().isEmpty(); }, 5000))
            return nullptr;
        return top<IDFViewController>(app);
    }

    ScreenTestEnv env;
    SampleState state;
};

void TestNewUserFlow::initTestCase()
{
    QVERIFY(env.start());
    env.window.reset(); // the application shows its own
    QVERIFY(env.services.loadSampleRoutes());
    state.install(env.services);
}

void TestNewUserFlow::consentToPlanList()
{
    AppDelegate app;
    IDFViewController *intro = consentToIntroduction(app);
    QVERIFY(intro);
    app.window()->visibleNavigationController()->finishTransition();
    // The clicks go straight to each page's button, so there is no need to wait for the scrolling
    // in between. The last one opens the questionnaire.
    for (IDFView *page : intro->pageViews())
        QTest::mouseClick(page->BUTTON, Qt::LeftButton);

    QTRY_VERIFY_WITH_TIMEOUT(top<LeadTheProblemViewController>(app), 5000);
    LeadTheProblemViewController *questions = top<LeadTheProblemViewController>(app);
    // The weight can be typed before its step is shown. The height stays empty, and five clicks
    // lead from step 0 to step 5, where the target is entered.
    questions->fiveView()->textF->setText(QStringLiteral("62"));
    for (int i = 0; i < 5; ++i)
        QTest::mouseClick(questions->nextButton, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(questions->viewIndex(), 5, 5000);
    questions->sixView()->textF->setText(QStringLiteral("55"));
    QTest::mouseClick(questions->nextButton, Qt::LeftButton);

    QTRY_VERIFY_WITH_TIMEOUT(top<leadResultsViewController>(app), 5000);
    leadResultsViewController *levels = top<leadResultsViewController>(app);
    app.window()->visibleNavigationController()->finishTransition();
    QTRY_VERIFY_WITH_TIMEOUT(!levels->dict.isEmpty(), 5000);
    QTest::mouseClick(levels->resultView()->goButton, Qt::LeftButton);

    QPointer<leadreportBeforeViewController> report = top<leadreportBeforeViewController>(app);
    QVERIFY(report);
    app.window()->visibleNavigationController()->finishTransition();
    // The last tick puts the result in the report's place. The loop ends whether the report has
    // merely lost its timer or has been deleted, because the QPointer is null in the second case.
    while (report && report->timer())
        report->timerupload();
    leadPlanViewController *result = top<leadPlanViewController>(app);
    QVERIFY(result);
    app.window()->visibleNavigationController()->finishTransition();
    // 62 typed as the weight minus 55 as the target gives 7.0.
    QCOMPARE(result->plainView()->yujiweightlabel->text(), QStringLiteral("预计总减重：7.0KG"));
    QCOMPARE(LeadUserInfo::load().dangqian, QStringLiteral("62kg"));

    // Two quick taps on continue run one launch step: one request, one plan list.
    const int launchesBefore = env.data().count("/api/home/findPlanEntity");
    QTest::mouseClick(result->continueButton(), Qt::LeftButton);
    QTest::mouseClick(result->continueButton(), Qt::LeftButton);
    // Looks at the root and not at the top page: the plan list has to replace the onboarding
    // pages, not lie above them. The controller may be missing for a moment while the root
    // changes, hence the null check.
    const auto listIsRoot = [&app] {
        NavigationController *navigation = app.window()->visibleNavigationController();
        return navigation && qobject_cast<NomvaraViewController *>(navigation->rootViewController());
    };
    QTRY_VERIFY_WITH_TIMEOUT(listIsRoot(), 5000);
    // Gives a request from the second tap time to arrive; without this wait the count could be
    // read too early and hide it.
    QVERIFY(waitForNetworkIdle());
    QCOMPARE(env.data().count("/api/home/findPlanEntity") - launchesBefore, 1);
    QPointer<NomvaraViewController> list =
        qobject_cast<NomvaraViewController *>(app.window()->visibleNavigationController()->rootViewController());

    // The tip of the first visit leads to the short questionnaire while it has not been answered.
    QPointer<nomvaraShowImageView> tip = list->tipView;
    QVERIFY(tip && tip->isVisible());
    // Searches the whole window, so a second tip lying over the first would be found too.
    QCOMPARE(app.window()->findChildren<nomvaraShowImageView *>().size(), 1);
    tapThroughWindow(tip->goButton);
    // The QPointer becomes null only when the tip is deleted; hiding it would not be enough.
    QTRY_VERIFY(!tip);
    NavigationController *navigation = app.window()->visibleNavigationController();
    navigation->finishTransition();
    QVERIFY(qobject_cast<ProblemIdentificationViewController *>(navigation->topViewController()));
    // Leaves the questionnaire unanswered, so that the tap on plan 16 below still finds no
    // answers.
    navigation->popViewControllerAnimated(false);
    navigation->finishTransition();
    QCOMPARE(navigation->topViewController(), list.data());

    // Plan 16 without the answers: the short questionnaire, whose answers open plan 16.
    tapThroughWindow(list->dayView->buttonForPlan(16));
    navigation->finishTransition();
    auto *problem = qobject_cast<ProblemIdentificationViewController *>(navigation->topViewController());
    QVERIFY(problem);
    problem->oneView->height->setText(QStringLiteral("165"));
    problem->oneView->weight->setText(QStringLiteral("62"));
    problem->oneView->target->setText(QStringLiteral("55"));
    // Only the three text fields are filled in; the five taps accept everything else as it stands.
    for (int i = 0; i < 5; ++i)
        tapThroughWindow(problem->nextButton);
    QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<UserPlanViewController *>(navigation->topViewController()), 5000);
    // Answering leaves this mark in the defaults. The next tap on plan 16 comes after it and must
    // not ask again.
    QCOMPARE(UserDefaults::standardUserDefaults().stringForKey(QStringLiteral("ISSUREQ")), QStringLiteral("1"));
    auto *detail = qobject_cast<UserPlanViewController *>(navigation->topViewController());
    QCOMPARE(detail->ids(), QStringLiteral("16"));
    QCOMPARE(detail->types(), QStringLiteral("0"));

    // With the answers stored, plan 16 opens its detail directly.
    navigation->finishTransition();
    // Lets the first detail page receive its data before it is left.
    QTRY_VERIFY_WITH_TIMEOUT(!detail->heightArray().isEmpty(), 5000);
    detail->backAction();
    navigation->finishTransition();
    // Going back reaches the list directly, so the questionnaire did not stay in the stack beneath
    // the detail page.
    QCOMPARE(navigation->topViewController(), list.data());
    tapThroughWindow(list->dayView->buttonForPlan(16));
    navigation->finishTransition();
    detail = qobject_cast<UserPlanViewController *>(navigation->topViewController());
    QVERIFY(detail);
    QCOMPARE(detail->ids(), QStringLiteral("16"));
    // Just the list and the detail page, so no questionnaire was opened in between.
    QCOMPARE(navigation->count(), 2);
    QVERIFY(waitForNetworkIdle());
    // The application is local to this test but the activation service is shared, so it is reset
    // after the last requests have ended.
    ActivationService::shared().reset();
}

// The macro needs only the class definition, so a test body may still follow it.
QTEST_MAIN(TestNewUserFlow)
// A quick double click on the last introduction page's 开始测试: the questionnaire replaces the
// root under the pointer, and the second click must not press its 下一步 (the goal step skipped).
void TestNewUserFlow::doubleClickOnStartTestBeginsAtTheFirstStep()
{
    AppDelegate app;
    IDFViewController *intro = consentToIntroduction(app);
    QVERIFY(intro);
    const QList<IDFView *> pages = intro->pageViews();
    QVERIFY(pages.size() > 1);
    // Clicks all pages but the last, whose button is kept for the double click.
    for (IDFView *page : pages.mid(0, pages.size() - 1))
        QTest::mouseClick(page->BUTTON, Qt::LeftButton);
    QVERIFY(QTest::qWaitForWindowExposed(app.window()));

    ScopedAnimations animations;
    QAbstractButton *startTest = pages.last()->BUTTON;
    // The earlier clicks scroll the pages. Until the last button has arrived under the tapped
    // point, the taps would land on something else.
    QTRY_VERIFY(receivesTapAt(startTest, startTest->rect().center()));
    QVERIFY(doubleTapThroughWindow(startTest));
    QTRY_VERIFY_WITH_TIMEOUT(top<LeadTheProblemViewController>(app), 5000);
    // Index 0 is the goal step. Had the second click reached the next button, the index would be
    // 1.
    QCOMPARE(top<LeadTheProblemViewController>(app)->viewIndex(), 0);
}

#include "tst_new_user_flow.moc"
