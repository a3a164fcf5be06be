// The weight tab (top and scrolled to the BMI card) and its three sheets, on the sample services.
#include "ShotServices.h"
#include "Shots.h"

#include "app/AppDelegate.h"
#include "app/TabbarViewController.h"
#include "core/UserDefaults.h"
#include "fakes/FakeService.h"
#include "fakes/MockClock.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Window.h"
#include "record/weight/WeightViewController.h"
#include "record/weight/recordWeightView.h"
#include "record/weight/weightThreeView.h"
#include "record/weight/weightTwoView.h"

#include <QLabel>
#include <memory>

namespace {

// Sample replies on loopback with "now" fixed, for the length of one shot.
FakeServices &weightServices()
{
    // Kept for the whole run and shared by the weight shots, while the clock below is new for each
    // shot.
    static std::unique_ptr<FakeServices> services;
    return startOnce(services);
}

// Create it before the tab is shown: the services and the fixed time have to be in place when the
// page first asks for them.
class WeightShotEnv final
{
public:
    WeightShotEnv() { Clock::setShared(&m_clock); }
    // Runs before m_clock is destroyed, so the shared pointer never refers to a dead clock.
    ~WeightShotEnv() { Clock::setShared(nullptr); }

private:
    ScopedServices m_services{weightServices()};
    // 08:30 in Shanghai is 00:30 UTC, so the date is 5 March in both zones.
    MockClock m_clock{QDateTime(QDate(2024, 3, 5), QTime(8, 30), QTimeZone("Asia/Shanghai"))};
};

// Opens the weight page through the real tab bar and waits for its data. Returns null if the
// selected tab does not hold a weight page, so callers have to check the result.
WeightViewController *showWeightTab(ShotContext &ctx)
{
    // Done before the tab bar is created, so the screens are registered by the time it builds its
    // tabs.
    AppDelegate::registerScreens();
    // The home tab's first-use tips would cover this tab.
    UserDefaults::standardUserDefaults().setOn(StoredKey::HomeTipShown);
    auto *tabs = new TabbarViewController;
    ctx.window().setRootViewController(tabs);
    ctx.settle(50);
    // Counting starts at 0, so this is the fourth tab. The casts below turn a different
    // arrangement of tabs into a null result.
    tabs->setSelectedIndex(3);
    auto *nav = qobject_cast<NavigationController *>(tabs->selectedViewController());
    auto *tab = nav ? qobject_cast<WeightViewController *>(nav->topViewController()) : nullptr;
    if (tab)
        ctx.waitUntil([tab] { return !tab->timeStr().isEmpty() && !tab->weightStr().isEmpty(); }, 3000);
    ctx.settle(600);
    return tab;
}

ShotRegistrar tab("weight_tab", [](ShotContext &ctx) {
    WeightShotEnv env;
    showWeightTab(ctx);
});

ShotRegistrar month("weight_tab_month", [](ShotContext &ctx) {
    WeightShotEnv env;
    if (WeightViewController *tab = showWeightTab(ctx)) {
        tab->mainScroll()->setContentOffset(QPoint(0, 200));
        tab->twoView()->twoButton()->click();
        // The chart changes only when the month's data has come in; 30 categories, one per point
        // on the axis, mark that moment.
        ctx.waitUntil([tab] { return tab->twoView()->chartData().categories.size() == 30; }, 3000);
        ctx.settle(100);
    }
});

ShotRegistrar bmi("weight_tab_bmi", [](ShotContext &ctx) {
    WeightShotEnv env;
    if (WeightViewController *tab = showWeightTab(ctx)) {
        // maxOffset() is read after the data has loaded, when the content has its full height.
        tab->mainScroll()->setContentOffset(tab->mainScroll()->maxOffset());
        ctx.settle(100);
    }
});

ShotRegistrar weights("weight_sheet_weights", [](ShotContext &ctx) {
    WeightShotEnv env;
    if (WeightViewController *tab = showWeightTab(ctx))
        tab->changeButtonClick(0);
    ctx.settle(100);
});

ShotRegistrar height("weight_sheet_height", [](ShotContext &ctx) {
    WeightShotEnv env;
    if (WeightViewController *tab = showWeightTab(ctx))
        tab->changeButtonClick(2);
    ctx.settle(100);
});

ShotRegistrar dated("weight_sheet_record", [](ShotContext &ctx) {
    WeightShotEnv env;
    if (WeightViewController *tab = showWeightTab(ctx))
        tab->openRecordWeight();
    ctx.settle(100);
});

ShotRegistrar datedTime("weight_sheet_record_time", [](ShotContext &ctx) {
    WeightShotEnv env;
    if (WeightViewController *tab = showWeightTab(ctx))
        tab->openRecordWeight();
    // The sheet is searched for in the whole window, since openRecordWeight() does not hand it
    // back here. If it did not open, the picks are skipped.
    if (auto *sheet = ctx.window().findChild<recordWeightView *>()) {
        sheet->editTimeButton();
        // pickRow takes a position in the list, not a value: size() - 2 is the entry before the
        // last, so 30 days would give row 28.
        sheet->pickRow(sheet->dayPicker(), sheet->dayArray().size() - 2);
        sheet->pickRow(sheet->hourPicker(), 7);
        sheet->pickRow(sheet->minPicker(), 45);
        sheet->pickRow(sheet->weightPiceker(), 38);
        sheet->pickRow(sheet->flotPicker(), 5);
    }
    ctx.settle(100);
});

} // namespace
