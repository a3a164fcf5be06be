// The app shell: the consent sheet over the start screen, the splash stand-in, the launch failure
// and the five-tab main screen.
#include "ShotServices.h"
#include "Shots.h"

#include "app/AppDelegate.h"
#include "app/StartViewAlert.h"
#include "app/StartViewController.h"
#include "app/TabbarViewController.h"
#include "core/UserDefaults.h"
#include "core/UserIdentity.h"
#include "core/ui/JKBaseNavgationController.h"
#include "fakes/FakeService.h"
#include "platform/services/SplashAdStandInView.h"
#include "platform/ui/Window.h"

#include <memory>

namespace {
// Sample services for these shots only; the address the other shots use is put back afterwards.
FakeServices &appServices()
{
    static std::unique_ptr<FakeServices> services;
    return startOnce(services);
}

// The sample services apply for the lifetime of the object, so each shot holds it as a named
// local. An unnamed temporary would end at once, before the page had made its requests.
class ScopedSampleServices final : public ScopedServices
{
public:
    ScopedSampleServices() : ScopedServices(appServices()) {}
};

ShotRegistrar consent("app_consent_sheet", [](ShotContext &ctx) {
    ScopedSampleServices services;
    AppDelegate::registerScreens();
    // This shot needs the start page to raise its alert, so any stored identity goes before the
    // page is made. The start-screen shot covers the case where a uid is present.
    UserIdentity::clear();
    auto *start = new StartViewController;
    ctx.window().setRootViewController(new JKBaseNavgationController(start));
    ctx.waitUntil([start] { return start->alert() != nullptr; }, 3000);
    ctx.settle(100);
});

ShotRegistrar splash("app_splash_standin", [](ShotContext &ctx) {
    auto *start = new StartViewController;
    UserIdentity::setUid(QStringLiteral("shot"));
    ScopedSampleServices services;
    ctx.window().setRootViewController(new JKBaseNavgationController(start));
    ctx.settle(50);
    // The view is a child of the window, beside the root page, so it takes the full window
    // rectangle and is raised above that page.
    auto *view = new SplashAdStandInView(5, &ctx.window());
    view->setGeometry(ctx.window().rect());
    view->show();
    view->raise();
    ctx.settle(50);
    // Drops the sample uid so that later shots do not inherit it.
    UserIdentity::clear();
});

ShotRegistrar failure("app_launch_failure", [](ShotContext &ctx) {
    ScopedSampleServices services;
    UserIdentity::clear();
    auto *start = new StartViewController;
    ctx.window().setRootViewController(new JKBaseNavgationController(start));
    ctx.waitUntil([start] { return start->alert() != nullptr; }, 3000);
    // The sheet is hidden so that it does not cover the failure message. The pointer is still null
    // if the wait ended without an alert.
    if (StartViewAlert *sheet = start->alert())
        sheet->hide();
    start->showLaunchFailure([] {});
    ctx.settle(100);
});

ShotRegistrar tabs("app_main_tabs", [](ShotContext &ctx) {
    ScopedSampleServices services;
    AppDelegate::registerScreens();
    // Set before the tab screen is built, since the first-use tips would otherwise lie over the
    // home tab.
    UserDefaults::standardUserDefaults().setOn(StoredKey::HomeTipShown);
    ctx.window().setRootViewController(new TabbarViewController);
    ctx.settle(1500);
});

ShotRegistrar recordTab("app_main_tabs_record", [](ShotContext &ctx) {
    ScopedSampleServices services;
    AppDelegate::registerScreens();
    auto *tabs = new TabbarViewController;
    ctx.window().setRootViewController(tabs);
    // Lets the first tab lay out before the selection moves to the record tab.
    ctx.settle(100);
    tabs->setSelectedIndex(2);
    ctx.settle(1200);
});
} // namespace

namespace {
ShotRegistrar startScreen("app_start_screen", [](ShotContext &ctx) {
    ScopedSampleServices services;
    UserIdentity::setUid(QStringLiteral("shot"));
    auto *start = new StartViewController;
    ctx.window().setRootViewController(new JKBaseNavgationController(start));
    ctx.settle(100);
    UserIdentity::clear();
});
} // namespace
