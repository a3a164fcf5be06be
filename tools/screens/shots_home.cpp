// The home tab: fasting and eating phases, a week plan, the meal choice and the two picker sheets.
#include "ShotServices.h"
#include "Shots.h"

#include "app/AppDelegate.h"
#include "app/TabbarViewController.h"
#include "core/UserDefaults.h"
#include "core/ui/JKBaseNavgationController.h"
#include "fakes/FakeService.h"
#include "home/HomeViewController.h"
#include "home/cards/homeOneTableViewCell.h"
#include "home/recipe/TheRecipeViewController.h"
#include "home/tips/homeTipOneView.h"
#include "home/tips/homeTipTwoView.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "record/sheets/recordSetWalkView.h"

#include <QJsonDocument>
#include <memory>

namespace {
// Feeds the home screens with canned JSON and waits until the page holds it. homeShot registers a
// plan and the water reply, opens the home page in a navigation controller and waits for both; the
// phases differ only in the plan constant passed in. tipShot opens the whole tab screen with the
// tip flag removed, and the sheet shots open something on top of a finished homeShot. Replies are
// set before the page is created, and the service behind them is shared by the shots here, so a
// shot must set those it depends on.
const QByteArray kStatus = R"("blood_glucose_status":{"name":"血糖稳定期","level":"2","icon":""},
    "blood_glucose_dot":[{"icon":"","time_dot":"0.25"},{"icon":"","time_dot":"0.5"},{"icon":"","time_dot":"0.75"}])";
// kStatus is a run of members without outer braces, so it can be spliced into a plan, and it must
// be defined above the plans that use it. The times agree with each other: 34215 + 23385 = 57600
// seconds, the 16 hours from 20:00 to 12:00, and 34215 / 57600 gives the dot at 0.59.
const QByteArray kFasting = R"({"plan_id":"16","title":"16:8 轻断食","mod":"1","type":"1","button":"开始进食",
    "current_duration":"34215","current_remaining":"23385","current_time_dot":"0.59",
    "create_at":"2024-03-01 20:00:00","estimated_end":"2024-03-02 12:00:00",)" +
                            kStatus + R"(,
    "fasting_plan":[{"name":"断食期间可以喝水吗","title":"可以，白水、无糖茶和黑咖啡都不会打断断食"},
                    {"name":"饿了怎么办","title":"喝一杯温水，转移注意力，饥饿感通常20分钟内消退"},
                    {"name":"断食后第一餐","title":"先吃蔬菜和蛋白质，再吃主食，细嚼慢咽"}]})";
// Also a fragment for splicing. The num of a meal is not the sum of its foods: the first says 350,
// while 180 + 70 is 250.
const QByteArray kDiet = R"("diet_plan":[
    {"type":"1","num":"350","list":[{"name":"燕麦牛奶","heat":"180","weight":"250"},{"name":"水煮蛋","heat":"70","weight":"50"}]},
    {"type":"2","num":"600","list":[{"name":"糙米饭","heat":"230","weight":"150"},{"name":"清蒸鲈鱼","heat":"180","weight":"150"},{"name":"蒜蓉西兰花","heat":"90","weight":"200"}]},
    {"type":"4","num":"450","list":[{"name":"鸡胸肉沙拉","heat":"260","weight":"200"}]}])";
// The same plan with type 2 and a food plan in place of the fasting tips. Here 7260 + 21540 =
// 28800 seconds, or 8 hours, and 7260 / 28800 puts the dot at 0.25.
const QByteArray kEating = R"({"plan_id":"16","title":"16:8 轻断食","mod":"1","type":"2","button":"开始断食",
    "current_duration":"7260","current_remaining":"21540","current_time_dot":"0.25",
    "create_at":"2024-03-02 12:00:00","estimated_end":"2024-03-02 20:00:00",)" +
                           kStatus + "," + kDiet + "}";
// Seven entries, one for each day. They include pairs whose min is above the max, such as 20 and
// 8, and one where both are 8, so the histogram is drawn for those cases too.
const QByteArray kWeek = R"({"plan_id":"18","title":"5:2 周计划","mod":"2","type":"1",
    "current_duration":"30000","current_remaining":"27600","current_time_dot":"0.52",
    "weekly_json":[{"min":12,"max":20},{"min":20,"max":8},{"min":0,"max":16},{"min":10,"max":22},{"min":20,"max":12},
                   {"min":8,"max":8},{"min":6,"max":18}],"weekly_current":"3",
    "fasting_plan":[{"name":"周计划怎么做","title":"一周选两天少吃，其余五天正常饮食"}]})";
const QByteArray kWater =
    R"({"finish_num":"800","water_total":"2000","current_weight":"65.5","history_list":[{"id":"1"}]})";

FakeServices &services()
{
    static std::unique_ptr<FakeServices> s;
    return startOnce(
        s, [](FakeServices &fake) { fake.installEnvironment(); }, false);
}

// Text that does not parse becomes an empty object here without an error, so a slip in one of the
// constants shows up as a page with no plan.
void reply(const QByteArray &path, const QByteArray &data)
{
    services().data().setReply("GET", path, FakeReply::envelope(200, "ok", QJsonDocument::fromJson(data).object()));
}

void homeShot(ShotContext &ctx, const QByteArray &plan)
{
    UserDefaults::standardUserDefaults().setOn(StoredKey::HomeTipShown);
    reply("/api/home/findPlanEntity", plan);
    reply("/api/water/getWaterInfo", kWater);
    auto *home = new HomeViewController;
    ctx.window().setRootViewController(new JKBaseNavgationController(home));
    // Plan and water come from separate replies in either order, so the wait asks for both.
    ctx.waitUntil([home] { return !home->plan().isEmpty() && !home->waterDict().isEmpty(); }, 3000);
    ctx.settle(100);
}

ShotRegistrar fasting("home_fasting", [](ShotContext &ctx) { homeShot(ctx, kFasting); });
ShotRegistrar eating("home_eating_food_plan", [](ShotContext &ctx) { homeShot(ctx, kEating); });
ShotRegistrar week("home_week_histogram", [](ShotContext &ctx) { homeShot(ctx, kWeek); });

// The first-use overlays over the whole tab screen, as a new user sees them.
void tipShot(ShotContext &ctx, bool second)
{
    AppDelegate::registerScreens();
    // The flag has to be gone before the tab screen is built for the tips to appear. It is set
    // again at the end, so that later shots are not covered by them.
    UserDefaults::standardUserDefaults().remove(StoredKey::HomeTipShown);
    reply("/api/home/findPlanEntity", kFasting);
    reply("/api/water/getWaterInfo", kWater);
    ctx.window().setRootViewController(new TabbarViewController);
    ctx.waitUntil([&ctx] { return ctx.window().findChild<homeTipOneView *>() != nullptr; }, 3000);
    ctx.settle(300);
    if (second) {
        // The second tip is reached by pressing the button of the first, as a user would. The
        // lookup may find nothing if the wait above ran out.
        if (auto *one = ctx.window().findChild<homeTipOneView *>())
            one->button()->click();
        ctx.settle(100);
    }
    UserDefaults::standardUserDefaults().setOn(StoredKey::HomeTipShown);
}

ShotRegistrar tipOne("home_tip_one", [](ShotContext &ctx) { tipShot(ctx, false); });
ShotRegistrar tipTwo("home_tip_two", [](ShotContext &ctx) { tipShot(ctx, true); });

ShotRegistrar meal("home_meal_choice", [](ShotContext &ctx) {
    reply("/api/home/getDietList", R"({"diet_plan":[
        {"type":"1","list":[{"id":"1","name":"燕麦牛奶","heat":"180","weight":"250","is_selected":"1"},
                            {"id":"2","name":"水煮蛋","heat":"70","weight":"50","is_selected":"1"},
                            {"id":"3","name":"全麦面包","heat":"160","weight":"60","is_selected":"0"},
                            {"id":"4","name":"无糖豆浆","heat":"60","weight":"250","is_selected":"0"},
                            {"id":"5","name":"蓝莓","heat":"40","weight":"70","is_selected":"0"}]}]})");
    auto *nav = new JKBaseNavgationController(new ViewController);
    ctx.window().setRootViewController(nav);
    auto *page = new TheRecipeViewController;
    nav->pushViewController(page, false);
    // The 1 matches the type in the reply above and the 5 its number of foods, so the three must
    // change together.
    ctx.waitUntil([page] { return page->model().foods(1).size() == 5; }, 3000);
    ctx.settle(100);
});

ShotRegistrar stepSheet("home_step_sheet", [](ShotContext &ctx) {
    homeShot(ctx, kFasting);
    // The sheet is built directly here with the window as parent and the whole window as its
    // frame, while the weight sheet below is opened through the card.
    auto *sheet = new recordSetWalkView(ctx.window().rect(), &ctx.window());
    sheet->show();
    ctx.settle(50);
});

ShotRegistrar weightSheet("home_weight_sheet", [](ShotContext &ctx) {
    // As the card's 记录体重 opens it: on the weight the card shows.
    homeShot(ctx, kFasting);
    AppDelegate::registerScreens();
    auto *card = ctx.window().findChild<homeOneTableViewCell *>();
    // Without a card or its block there is nothing to press, and the shot stays on the plain home
    // page.
    if (!card || !card->weightSetButtonBlock)
        return;
    card->weightSetButtonBlock();
    ctx.settle(50);
});
} // namespace
