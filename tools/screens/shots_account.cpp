// The Me tab, its popups, the login pages, feedback and account cancellation.
#include "ShotServices.h"
#include "Shots.h"

#include "account/CancellationViewController.h"
#include "account/MeViewController.h"
#include "account/QuestionViewController.h"
#include "account/ShowView.h"
#include "account/callSeverView.h"
#include "account/loginPhoneViewController.h"
#include "account/loginWXViewController.h"
#include "core/UserDefaults.h"
#include "core/ui/JKBaseNavgationController.h"
#include "fakes/FakeService.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/Window.h"

#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <memory>

namespace {
// Builds each account picture by placing a page in the shot window, putting it in the wanted state
// and letting it settle. Pages of the Me tab go through showMe, which seeds the stored settings
// and the user-info reply before the page exists; the others go through pushOnStack, which needs
// no data. The popup shots start from one of these helpers and then call the page's own handler.
// The fake services are made on first use and shared by the shots here, so each Me shot sets its
// own reply again.
FakeServices &services()
{
    static std::unique_ptr<FakeServices> s;
    return startOnce(
        s, [](FakeServices &fake) { fake.installEnvironment(); }, false);
}

// The login flag is written after replaceAll and only when loggedIn is true. A guest shot writes
// nothing for it, so it relies on replaceAll leaving no flag from an earlier logged-in shot.
void storeSwitches(bool loggedIn)
{
    UserDefaults &d = UserDefaults::standardUserDefaults();
    d.replaceAll({{"UID", "80012345"},
                  {"service", "400-800-1234"},
                  {"service_info", "客服电话"},
                  {"online_service", "https://kf.example.com/chat"},
                  {"online_service_info", "在线客服"}});
    if (loggedIn)
        d.setOn(StoredKey::IsLogin);
}

MeViewController *showMe(ShotContext &ctx, bool loggedIn, const QString &username)
{
    storeSwitches(loggedIn);
    // The reply has to be in place before the page is shown, because showing it is what leads to
    // the request.
    services().account().setReply("GET", "/user/info",
                                  FakeReply::envelope(200, "ok", QJsonObject{{"username", username}, {"avatar", ""}}));
    auto *me = new MeViewController;
    me->setTitle("我的");
    auto *tabs = new TabBarController;
    auto *nav = new JKBaseNavgationController(me);
    me->tabBarItem() = TabBarItem{"我的", "tabbar_five", "tabbar_fiveselect"};
    tabs->setViewControllers({nav});
    ctx.window().setRootViewController(tabs);
    bool shown = false;
    QObject::connect(me, &MeViewController::userInfoShown, me, [&shown] { shown = true; });
    ctx.waitUntil([&] { return shown; }, 3000);
    ctx.settle(100);
    return me;
}

// Puts the page above an empty root, so it appears as a pushed page and not as the first one. It
// returns the pointer it was given, which is why callers can cast it back to the type they
// created.
ViewController *pushOnStack(ShotContext &ctx, ViewController *page)
{
    auto *root = new ViewController;
    auto *nav = new JKBaseNavgationController(root);
    ctx.window().setRootViewController(nav);
    nav->pushViewController(page, false);
    ctx.settle(100);
    return page;
}
} // namespace

static ShotRegistrar meLoggedIn("account_me", [](ShotContext &ctx) { showMe(ctx, true, "用户8000"); });
static ShotRegistrar meGuest("account_me_guest", [](ShotContext &ctx) { showMe(ctx, false, "游客4821"); });
// A reply without a name: the avatar alone is the way to log in.
static ShotRegistrar meNoName("account_me_guest_unnamed", [](ShotContext &ctx) { showMe(ctx, false, QString()); });

static ShotRegistrar meLogout("account_me_logout_dialog", [](ShotContext &ctx) {
    MeViewController *me = showMe(ctx, true, "用户8000");
    // The row is found by its content, so it may move within dataArray without changing this shot.
    me->didSelectRow(int(me->dataArray().indexOf(MeRow{QString(), "退出登录"})));
    ctx.settle(50);
});

static ShotRegistrar meService("account_me_service_popup", [](ShotContext &ctx) {
    MeViewController *me = showMe(ctx, true, "用户8000");
    // This row is chosen by position, so a change in the order of the Me rows changes what the
    // shot opens.
    me->didSelectRow(3);
    ctx.settle(50);
});

static ShotRegistrar loginWx("account_login_wechat",
                             [](ShotContext &ctx) { pushOnStack(ctx, new loginWXViewController); });

static ShotRegistrar loginPhone("account_login_phone", [](ShotContext &ctx) {
    auto *page = static_cast<loginPhoneViewController *>(pushOnStack(ctx, new loginPhoneViewController));
    // The number and the countdown are set directly on the page's members, so no button press is
    // involved.
    page->phoneText->setText("13800138000");
    page->countdown.start();
    ctx.settle(50);
});

static ShotRegistrar feedback("account_feedback",
                              [](ShotContext &ctx) { pushOnStack(ctx, new QuestionViewController); });

static ShotRegistrar cancellation("account_cancellation",
                                  [](ShotContext &ctx) { pushOnStack(ctx, new CancellationViewController); });

static ShotRegistrar cancellationDialog("account_cancellation_dialog", [](ShotContext &ctx) {
    auto *page = static_cast<CancellationViewController *>(pushOnStack(ctx, new CancellationViewController));
    page->cancelButton();
    ctx.settle(50);
});
