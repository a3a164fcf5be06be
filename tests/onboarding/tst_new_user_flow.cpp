/*
 * Walks a real AppDelegate through consent, intro pages, questions, results, report and plan by
 * clicking the pages' own buttons, with FakeServices answering the requests. Each stage first
 * makes sure that the expected controller is on top of the visible navigation stack, so the stages
 * depend on each other and must keep this order. Activation and user defaults are reached through
 * shared objects, so both are reset before the app is created.
 */
#include "app/AppDelegate.h"
#include "app/StartViewAlert.h"
#include "app/StartViewController.h"
#include "core/ActivationService.h"
#include "core/UserDefaults.h"
#include "plan/onboarding/IDFView.h"
#include "plan/onboarding/IDFViewController.h"
#include "plan/onboarding/LeadTheProblemViewController.h"
#include "plan/onboarding/LeadUserInfo.h"
#include "plan/onboarding/leadPlanViewController.h"
#include "plan/onboarding/leadResultsViewController.h"
#include "plan/onboarding/leadreportBeforeViewController.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "tests/support/FakeService.h"
#include "tests/support/SampleState.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

// A new user from the consent sheet through onboarding to the plan list, against the sample
// services.
class TestNewUserFlow final : public QObject
{
    Q_OBJECT

private slots:
    void consentToPlanList();

private:
    // Looks the stack up afresh on each call, so it still works after the app swaps its root. Null
    // means no stack or another page on top, which lets the QTRY macros poll it.
    template <typename Page> Page *top(AppDelegate &app) const
    {
        NavigationController *navigation = app.window()->visibleNavigationController();
        return navigation ? qobject_cast<Page *>(navigation->topViewController()) : nullptr;
    }
};

void TestNewUserFlow::consentToPlanList()
{
    // Declared before the app, so the app is destroyed first and its services outlive it.
    FakeServices services;
    QVERIFY(services.start());
    QVERIFY(services.loadSampleRoutes());
    SampleState state;
    state.install(services);
    services.installEnvironment();
    UserDefaults::standardUserDefaults().replaceAll({});
    ActivationService::shared().reset();

    AppDelegate app;
    QVERIFY(app.didFinishLaunchingWithOptions({}));
    QTRY_VERIFY_WITH_TIMEOUT(top<StartViewController>(app) && top<StartViewController>(app)->alert(), 5000);
    QTest::mouseClick(top<StartViewController>(app)->alert()->agreeButton(), Qt::LeftButton);

    QTRY_VERIFY_WITH_TIMEOUT(top<IDFViewController>(app), 10000);
    IDFViewController *intro = top<IDFViewController>(app);
    app.window()->visibleNavigationController()->finishTransition();
    // The uid is stored some time after the intro page appears, so wait for it before leaving that
    // page.
    QTRY_COMPARE_WITH_TIMEOUT(ActivationService::storedUid().isEmpty(), false, 5000);
    for (IDFView *page : intro->pageViews())
        QTest::mouseClick(page->BUTTON, Qt::LeftButton);

    QTRY_VERIFY_WITH_TIMEOUT(top<LeadTheProblemViewController>(app), 5000);
    LeadTheProblemViewController *questions = top<LeadTheProblemViewController>(app);
    // Filled in before the clicks below pass this view.
    questions->fiveView()->textF->setText(QStringLiteral("62"));
    for (int i = 0; i < 5; ++i)
        QTest::mouseClick(questions->nextButton, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(questions->viewIndex(), 5, 5000);
    questions->sixView()->textF->setText(QStringLiteral("55"));
    QTest::mouseClick(questions->nextButton, Qt::LeftButton);

    QTRY_VERIFY_WITH_TIMEOUT(top<leadResultsViewController>(app), 5000);
    leadResultsViewController *levels = top<leadResultsViewController>(app);
    app.window()->visibleNavigationController()->finishTransition();
    // The page is on top before its data has arrived; the button is clicked once the data is
    // there.
    QTRY_VERIFY_WITH_TIMEOUT(!levels->dict.isEmpty(), 5000);
    QTest::mouseClick(levels->resultView()->goButton, Qt::LeftButton);

    // The last tick can replace this page, so a QPointer is held to notice its deletion.
    QPointer<leadreportBeforeViewController> report = top<leadreportBeforeViewController>(app);
    QVERIFY(report);
    app.window()->visibleNavigationController()->finishTransition();
    // Runs the ticks by hand until the timer or the page is gone, instead of waiting in real time.
    while (report && report->timer())
        report->timerupload();
    leadPlanViewController *result = top<leadPlanViewController>(app);
    QVERIFY(result);
    app.window()->visibleNavigationController()->finishTransition();
    // 62 now less the 55 aimed at gives 7.0.
    QCOMPARE(result->plainView()->yujiweightlabel->text(), QStringLiteral("预计总减重：7.0KG"));
    QCOMPARE(LeadUserInfo::load().dangqian, QStringLiteral("62kg"));

    QTest::mouseClick(result->continueButton(), Qt::LeftButton);
    // The class is compared by name, so its header isn't needed here. The null checks cover the
    // moments while the root is being swapped.
    QTRY_VERIFY_WITH_TIMEOUT(
        app.window()->rootViewController() && app.window()->visibleNavigationController() &&
            app.window()->visibleNavigationController()->rootViewController() &&
            QByteArray(app.window()->visibleNavigationController()->rootViewController()->metaObject()->className()) ==
                "NomvaraViewController",
        5000);
    ActivationService::shared().reset();
}

QTEST_MAIN(TestNewUserFlow)
#include "tst_new_user_flow.moc"
