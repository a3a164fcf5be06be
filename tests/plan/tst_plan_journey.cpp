// A returning user without a running plan, against the sample services: pick a plan, adjust it,
// start it and land on the home tab.
#include "core/ui/JKBaseNavgationController.h"
#include "fakes/SampleState.h"
#include "plan/detail/PlanButton.h"
#include "plan/detail/UserPlanViewController.h"
#include "plan/list/NomvaraViewController.h"
#include "plan/list/PlanCardButton.h"
#include "plan/list/PlanDayView.h"
#include "plan/problem/ProblemIdentificationViewController.h"
#include "plan/problem/problrmOneView.h"
#include "tests/support/PlanDefaults.h"
#include "tests/support/ScreenTestEnv.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QTest>
#include <memory>

// Walks several real pages in one test, then asks the sample state which plan is running, so the
// result is checked on the service side as well as by navigation.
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
    // Clearing goes first so that it cannot undo the flag set next.
    clearPlanDefaults();
    UserDefaults::standardUserDefaults().setObject(QStringLiteral("1"), QStringLiteral("ISSHOWTIPIMAGE"));
}

void TestPlanJourney::questionnaireThenPlan16ThenHome()
{
    // Records the calls made to the navigator; the list is compared at the end of the walk.
    RecordingNavigator &navigator = env.recordNavigation();
    Window &window = env.freshWindow();
    auto *list = new NomvaraViewController;
    auto *nav = new JKBaseNavgationController(list);
    window.setRootViewController(nav);
    list->loadViewIfNeeded();

    list->dayView->buttonForPlan(16)->click();
    nav->finishTransition();
    // With no answers stored yet, choosing plan 16 leads to the questionnaire and not straight to
    // the plan.
    auto *questions = qobject_cast<ProblemIdentificationViewController *>(nav->topViewController());
    QVERIFY(questions);
    questions->oneView->height->setText(QStringLiteral("165"));
    questions->oneView->weight->setText(QStringLiteral("62.5"));
    questions->oneView->target->setText(QStringLiteral("56"));
    // Four calls turn the pages and the fifth sends the answers.
    for (int i = 0; i < 5; ++i)
        questions->nextButtonClick();

    QTRY_VERIFY(qobject_cast<UserPlanViewController *>(nav->topViewController()));
    auto *detail = qobject_cast<UserPlanViewController *>(nav->topViewController());
    // Qt ignores click() on a disabled button, so the test waits until the button can be used.
    QTRY_VERIFY(detail->startButton()->isEnabled());
    QCOMPARE(detail->plan_id(), QStringLiteral("16"));
    detail->startButton()->click();
    QTRY_COMPARE(navigator.calls, QStringList{QStringLiteral("gohome")});

    // Started untouched, the 16:8 plan runs a 16-hour fast.
    FakeRequest asker;
    // The plan is looked up under the uid that the start request carried, so the state is asked
    // about the same user.
    asker.headers.append({"uid", env.services.data().lastTo("/api/home/addPlanning").header("uid")});
    const FakeReply current = m_state.currentPlan(asker, env.clock.now());
    QVERIFY(current.body.contains("\"code\":200"));
    QVERIFY(current.body.contains("16:8"));
    const QJsonObject plan = QJsonDocument::fromJson(current.body).object().value("data").toObject();
    const QString format = QStringLiteral("yyyy-MM-dd HH:mm:ss");
    // The times include their dates, so a fast that runs past midnight still measures right: 20:00
    // to 12:00 the next day is 57600 seconds, or 16 * 3600.
    QCOMPARE(QDateTime::fromString(plan.value("create_at").toString(), format)
                 .secsTo(QDateTime::fromString(plan.value("estimated_end").toString(), format)),
             16 * 3600);
    QVERIFY(env.feedback.errors.isEmpty());
}

QTEST_MAIN(TestPlanJourney)
#include "tst_plan_journey.moc"
