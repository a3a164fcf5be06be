// Shots of onboarding: the introduction pages, each questionnaire step, the level page, the report
// half way and the result card.
#include "ShotServices.h"
#include "Shots.h"

#include "core/ActivationService.h"
#include "core/UserIdentity.h"
#include "core/ui/JKBaseNavgationController.h"
#include "fakes/FakeService.h"
#include "plan/onboarding/IDFViewController.h"
#include "plan/onboarding/LeadTheProblemViewController.h"
#include "plan/onboarding/LeadUserInfo.h"
#include "plan/onboarding/leadPlanViewController.h"
#include "plan/onboarding/leadResultsViewController.h"
#include "plan/onboarding/leadreportBeforeViewController.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScreenMetrics.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Window.h"

#include <QLineEdit>

namespace {

// Drives the onboarding pages through their own handlers up to the state wanted in the picture.
// This function starts the shared fake services once, with an activation reply that carries a
// sample uid, and on each call installs their environment and sets the uid again. showRoot calls
// it before it shows a page, so the shots begin with the same identity. Questionnaire shots replay
// the answers through questionShot; the retry shot goes on from its last step, makes activation
// fail and must restore the reply afterwards, since other shots use the same services.
FakeServices &onboardingServices()
{
    static std::unique_ptr<FakeServices> services;
    FakeServices &fake = startOnce(services, [](FakeServices &started) {
        started.account().setReply("GET", "/launch/on_activate",
                                   FakeReply::envelope(200, "ok", QJsonObject{{"uid", "sample-uid"}}));
    });
    fake.installEnvironment();
    UserIdentity::setUid(QStringLiteral("sample-uid"));
    return fake;
}

// The page is constructed by the caller, before the services are set up here, so a page may rely
// on them only once it is shown. Returning the same type saves callers a cast.
template <typename Page> Page *showRoot(ShotContext &ctx, Page *page)
{
    onboardingServices();
    ctx.window().setRootViewController(new JKBaseNavgationController(page));
    ctx.settle(60);
    return page;
}

void introShot(ShotContext &ctx, int index)
{
    auto *page = showRoot(ctx, new IDFViewController);
    // Pages lie side by side, each one screen wide, so index 2 on a screen 375 wide means an
    // offset of 750.
    page->scroll->setContentOffset(QPoint(index * ScreenMetrics::width(), 0), false);
    ctx.settle(40);
}

// Step k of the questionnaire, with the choices a user would typically have made on the way.
void questionShot(ShotContext &ctx, int step, bool keepFocus = false)
{
    auto *page = showRoot(ctx, new LeadTheProblemViewController);
    // Steps count from 0 while the shot names count from 1. The answers are filled in before the
    // presses below, so that each press finds the answer it may need.
    if (step >= 1)
        page->oneView()->oneButtonClick();
    if (step >= 3)
        page->fourView()->textF->setText(QStringLiteral("165"));
    if (step >= 4)
        page->fiveView()->textF->setText(QStringLiteral("62"));
    // One press for each step: step 3 presses three times and arrives at the height page with 165
    // already entered. Five presses lead to the last page, hence the cap.
    for (int k = 0; k < std::min(step, 5); ++k)
        page->nextButtonClick();
    if (step == 5) {
        // The last page is waited for before its field is filled in. With keepFocus the field is
        // left empty on purpose.
        ctx.waitUntil([page] { return page->viewIndex() == 5; }, 3000);
        if (!keepFocus)
            page->sixView()->textF->setText(QStringLiteral("55"));
    }
    if (QWidget *focused = page->focusWidget(); focused && !keepFocus)
        focused->clearFocus(); // no caret in the picture
    ctx.settle(80);
}

ShotRegistrar intro1(QStringLiteral("onboarding_intro_1"), [](ShotContext &ctx) { introShot(ctx, 0); });
ShotRegistrar intro2(QStringLiteral("onboarding_intro_2"), [](ShotContext &ctx) { introShot(ctx, 1); });
ShotRegistrar intro3(QStringLiteral("onboarding_intro_3"), [](ShotContext &ctx) { introShot(ctx, 2); });
ShotRegistrar intro4(QStringLiteral("onboarding_intro_4"), [](ShotContext &ctx) { introShot(ctx, 3); });

ShotRegistrar step1(QStringLiteral("onboarding_step_1_goal"), [](ShotContext &ctx) { questionShot(ctx, 0); });
ShotRegistrar step1Chosen(QStringLiteral("onboarding_step_1_goal_chosen"), [](ShotContext &ctx) {
    // Uses the second goal, where questionShot takes the first, and stays on the page to show the
    // choice marked.
    auto *page = showRoot(ctx, new LeadTheProblemViewController);
    page->oneView()->twoButtonClick();
    ctx.settle(40);
});
ShotRegistrar step2(QStringLiteral("onboarding_step_2_knowledge"), [](ShotContext &ctx) { questionShot(ctx, 1); });
ShotRegistrar step3(QStringLiteral("onboarding_step_3_sex"), [](ShotContext &ctx) { questionShot(ctx, 2); });
ShotRegistrar step4(QStringLiteral("onboarding_step_4_height"), [](ShotContext &ctx) { questionShot(ctx, 3); });
ShotRegistrar step5(QStringLiteral("onboarding_step_5_weight"), [](ShotContext &ctx) { questionShot(ctx, 4); });
ShotRegistrar step6(QStringLiteral("onboarding_step_6_target"), [](ShotContext &ctx) { questionShot(ctx, 5); });
// The target left empty while the user is in the field: the hint and what it means stay in sight.
ShotRegistrar step6Empty(QStringLiteral("onboarding_step_6_target_empty"), [](ShotContext &ctx) {
    // A field has keyboard focus only in an active window, and this picture depends on that focus.
    ctx.window().activateWindow();
    questionShot(ctx, 5, true);
});

// The answers are ready but the account service gives no user identifier: the offer to retry.
ShotRegistrar waiting(QStringLiteral("onboarding_answers_retry"), [](ShotContext &ctx) {
    questionShot(ctx, 5);
    FakeServices &services = onboardingServices();
    // Must come after onboardingServices, which sets the uid again on each call.
    UserIdentity::clear();
    services.account().setReply("GET", "/launch/on_activate", FakeReply::envelope(500, QString()));
    // Clears the state of the shared service before the next press, so that the failing reply set
    // above is the one it meets.
    ActivationService::shared().reset();
    // A short limit brings up the alert well within the wait below.
    ActivationService::shared().setWaitLimitMs(100);
    // questionShot returns nothing, so its page is fetched from the top of the window's navigation
    // stack.
    auto *page = qobject_cast<LeadTheProblemViewController *>(
        qobject_cast<NavigationController *>(ctx.window().rootViewController())->topViewController());
    page->nextButtonClick();
    ctx.waitUntil([page] { return page->waitAlert() != nullptr; }, 3000);
    ctx.settle(60);
    // Puts the shared service and its reply back for the shots that follow.
    ActivationService::shared().reset();
    services.account().setReply("GET", "/launch/on_activate",
                                FakeReply::envelope(200, "ok", QJsonObject{{"uid", "sample-uid"}}));
});

ShotRegistrar levels(QStringLiteral("onboarding_levels"), [](ShotContext &ctx) {
    auto *page = new leadResultsViewController;
    // Both weights are set before the page is shown, as text with the unit included.
    page->currentW = QStringLiteral("62kg");
    page->targetW = QStringLiteral("55kg");
    showRoot(ctx, page);
    ctx.waitUntil([page] { return !page->dict.isEmpty(); }, 3000);
    ctx.settle(40);
});

ShotRegistrar report(QStringLiteral("onboarding_report_50"), [](ShotContext &ctx) {
    auto *page = showRoot(ctx, new leadreportBeforeViewController);
    page->showSecondPicture();
    // Advances the report by calling its timer handler directly, with no real time passing. The
    // loop ends only because each call is expected to raise indexs(), and it stops at the first
    // value of 51 or more.
    while (page->indexs() < 51)
        page->timerupload();
});

ShotRegistrar result(QStringLiteral("onboarding_result"), [](ShotContext &ctx) {
    // The result page is given no data when it is created, so the answers have to be stored first.
    LeadUserInfo{QStringLiteral("62kg"), QStringLiteral("55kg"), QStringLiteral("2027-02-11")}.store();
    showRoot(ctx, new leadPlanViewController);
    ctx.settle(40);
});

} // namespace
