// A returning user without a running plan, against the sample services: pick a plan, adjust it,
// start it and land on the home tab.
#include "core/ui/JKBaseNavgationController.h"
#include "fakes/SampleState.h"
#include "plan/detail/PlanButton.h"
#include "plan/detail/UserPlanViewController.h"
#include "plan/detail/userPlanTargetTimeTableViewCell.h"
#include "plan/list/NomvaraViewController.h"
#include "plan/list/PlanCardButton.h"
#include "plan/list/PlanDayView.h"
#include "plan/problem/ProblemIdentificationViewController.h"
#include "plan/problem/problrmOneView.h"
#include "tests/support/PlanDefaults.h"
#include "tests/support/ScreenTestEnv.h"

#include <QLineEdit>
#include <QDateTime>
#include <QTest>
#include <memory>

class TestPlanJourney final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase() { env.stop(); }
    void questionnaireThenPlan16ThenHome();

private:
    ScreenTestEnv env;
    SampleState m_state;
};

void TestPlanJourney::initTestCase()
{
    QVERIFY(env.start());
    QVERIFY(env.services.loadSampleRoutes());
    m_state.install(env.services);
    clearPlanDefaults();
    UserDefaults::standardUserDefaults().setObject(QStringLiteral("1"), QStringLiteral("ISSHOWTIPIMAGE"));
}

void TestPlanJourney::questionnaireThenPlan16ThenHome()
{
    RecordingNavigator &navigator = env.recordNavigation();
    Window &window = env.freshWindow();
    auto *list = new NomvaraViewController;
    auto *nav = new JKBaseNavgationController(list);
    window.setRootViewController(nav);
    list->loadViewIfNeeded();

    list->dayView->buttonForPlan(16)->click();
    nav->finishTransition();
    auto *questions = qobject_cast<ProblemIdentificationViewController *>(nav->topViewController());
    QVERIFY(questions);
    questions->oneView->height->setText(QStringLiteral("165"));
    questions->oneView->weight->setText(QStringLiteral("62.5"));
    questions->oneView->target->setText(QStringLiteral("56"));
    for (int i = 0; i < 5; ++i)
        questions->nextButtonClick();

    QTRY_VERIFY(qobject_cast<UserPlanViewController *>(nav->topViewController()));
    auto *detail = qobject_cast<UserPlanViewController *>(nav->topViewController());
    QTRY_VERIFY(detail->startButton()->isEnabled());
    QCOMPARE(detail->plan_id(), QStringLiteral("16"));
    auto *goal = [&]() -> userPlanTargetTimeTableViewCell * {
        for (QWidget *row : detail->rowWidgets()) {
            if (auto *cell = qobject_cast<userPlanTargetTimeTableViewCell *>(row))
                return cell;
        }
        return nullptr;
    }();
    QVERIFY(goal);
    for (int i = 0; i < 4; ++i)
        goal->oneJIaButton();
    detail->startButton()->click();
    QTRY_COMPARE(navigator.calls, QStringList{QStringLiteral("gohome")});

    // The sample service now reports the running plan with the hours chosen.
    const FakeReply current = m_state.currentPlan(env.clock.now());
    QVERIFY(current.body.contains("\"code\":200"));
    QVERIFY(current.body.contains("16:8"));
    QVERIFY(env.feedback.errors.isEmpty());
}

QTEST_MAIN(TestPlanJourney)
#include "tst_plan_journey.moc"
