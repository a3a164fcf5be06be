// Shots of the plan list, the plan detail page and the short questionnaire.
#include "ShotServices.h"
#include "Shots.h"

#include "core/UserDefaults.h"
#include "core/ui/JKBaseNavgationController.h"
#include "fakes/FakeService.h"
#include "plan/detail/UserPlanViewController.h"
#include "plan/list/NomvaraViewController.h"
#include "plan/problem/ProblemIdentificationViewController.h"
#include "plan/problem/problrmOneView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Images.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Window.h"

#include <QBuffer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLineEdit>
#include <QPainter>

namespace {

// The static pointer lives as long as the program, so the detail shots of this file share one
// fake. A reply set on it by one shot can still be there for the next, which is why showDetail
// sets its plan reply on each call.
FakeServices &planServices()
{
    static std::unique_ptr<FakeServices> services;
    return startOnce(services, [](FakeServices &fake) {
        // The weekly picture, as a service would host it.
        QByteArray png;
        // The buffer writes straight into `png`, so the bytes are complete once save() returns.
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        // The format is named because a buffer has no file suffix from which Qt could work it out.
        Images::pixmap(QStringLiteral("plan_week_histogram"), QSize(360, 260), 2.0).toImage().save(&buffer, "PNG");
        // The path has to stay the same as the one showDetail puts into `weekly_histogram`;
        // otherwise the page asks for a picture that this route does not serve.
        fake.data().setReply("GET", "/img/week.png", FakeReply::raw(png, "image/png"));
    });
}

// Points the app at this file's fake for one shot and back at whatever it used before.
class ScopedPlanServices final : public ScopedServices
{
public:
    // Building the base calls planServices() first, so the fake is running before the app is
    // pointed at it.
    ScopedPlanServices() : ScopedServices(planServices()) {}
};

// The sample reply of one plan from the sample routes.
QJsonObject samplePlan(const QString &id)
{
    QFile file(QStringLiteral(NOMVARA_SAMPLE_ROUTES) + QStringLiteral("/plan.json"));
    // An unreadable file gives an empty object, just like an id that no route has. The caller then
    // goes on with a plan that has no fields.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // Text that does not parse as JSON ends up as an empty array here, so the loop is skipped and
    // the result is empty as well.
    const QJsonArray routes = QJsonDocument::fromJson(file.readAll()).object().value("routes").toArray();
    for (const QJsonValue &route : routes) {
        const QJsonObject object = route.toObject();
        // The path is the same for different plans, so the query id decides. It is compared as
        // text: "16" matches the JSON string "16", while a JSON number 16 would turn into an empty
        // string and not match.
        if (object.value("path").toString() == QLatin1String("/api/home/planDetail") &&
            object.value("query").toObject().value("id").toString() == id)
            return object.value("body").toObject().value("data").toObject();
    }
    return {};
}

// Shows the plan list as the root page. `tip` decides whether the tip counts as not yet shown, and
// `type` is handed to the page unchanged.
NomvaraViewController *showList(ShotContext &ctx, bool tip, const QString &type = QStringLiteral("0"))
{
    // Both branches write the flag, so the picture does not depend on what an earlier shot left in
    // the shared defaults. This comes before the page is created, so the page finds the flag
    // already settled.
    UserDefaults &defaults = UserDefaults::standardUserDefaults();
    if (tip)
        defaults.remove(StoredKey::PlanTipShown);
    else
        defaults.setOn(StoredKey::PlanTipShown);
    auto *list = new NomvaraViewController;
    list->setType(type);
    ctx.window().setRootViewController(new JKBaseNavgationController(list));
    ctx.settle(100);
    return list;
}

// Serves `data` as the reply for the plan, opens the detail page on it and returns the page once
// its rows have heights. `data` is taken by value because the picture address may be added to it.
UserPlanViewController *showDetail(ShotContext &ctx, const QString &id, QJsonObject data, bool weekPicture = true)
{
    // The app is pointed at the fake only until this function returns, so the wait for the plan
    // and the pause for its pictures both belong in here.
    ScopedPlanServices scope;
    // Plans of type "1" and plans without a type, such as the empty result of samplePlan, keep
    // their reply as it is. Any other type gets the weekly picture.
    if (weekPicture && !data.value("type").toString().isEmpty() &&
        data.value("type").toString() != QLatin1String("1")) {
        // toObject() returns a copy, so the changed settings have to be inserted back into `data`.
        // The address is put together here because the fake's base URL is known only once it runs.
        QJsonObject dietary = data.value("dietary_setting").toObject();
        dietary.insert("weekly_histogram", planServices().data().baseUrl() + QStringLiteral("/img/week.png"));
        data.insert("dietary_setting", dietary);
    }
    // Must be set before the page is shown, so that its request is answered with this plan and not
    // with the one from an earlier shot.
    planServices().data().setReply("GET", "/api/home/planDetail", FakeReply::envelope(200, "success", data));
    auto *page = new UserPlanViewController;
    page->setTypes(QStringLiteral("0"));
    page->setIds(id);
    ctx.window().setRootViewController(new JKBaseNavgationController(page));
    // Row heights appear only after the reply has been worked through, so a filled array tells
    // that the table can be drawn and scrolled.
    ctx.waitUntil([page] { return !page->heightArray().isEmpty(); }, 3000);
    ctx.settle(300); // pictures
    return page;
}

// The detail page of a plan, scrolled down to the rows at `offset`.
void showDetailAt(ShotContext &ctx, const char *id, int offset, bool weekPicture = true)
{
    // The same id picks the sample and is given to the page. Scrolling waits until showDetail has
    // returned, because before that the table may have no rows to scroll over.
    showDetail(ctx, QString::fromLatin1(id), samplePlan(id), weekPicture)
        ->mainTable()
        ->setContentOffset(QPoint(0, offset));
    ctx.settle(50);
}

// The short questionnaire with height, weight and target filled in.
ProblemIdentificationViewController *showProblemWithBody(ShotContext &ctx)
{
    auto *page = new ProblemIdentificationViewController;
    ctx.window().setRootViewController(new JKBaseNavgationController(page));
    ctx.settle(50);
    // The texts go directly into the input fields, with a target below the current weight: 56
    // against 62.5.
    page->oneView->height->setText(QStringLiteral("165"));
    page->oneView->weight->setText(QStringLiteral("62.5"));
    page->oneView->target->setText(QStringLiteral("56"));
    return page;
}

ShotRegistrar listDay("plan_list_day", [](ShotContext &ctx) { showList(ctx, false); });

ShotRegistrar listWeek("plan_list_week", [](ShotContext &ctx) {
    // The list is first shown in its starting state and then switched through the button itself,
    // so the button's own handler does the work.
    NomvaraViewController *list = showList(ctx, false);
    list->weekButton->click();
    ctx.settle(50);
});

// Opened from the home tab's new-plan button: with the back arrow.
ShotRegistrar listPushed("plan_list_pushed", [](ShotContext &ctx) { showList(ctx, false, QStringLiteral("1")); });

// The one list shot that clears the stored flag; the others set it.
ShotRegistrar listTip("plan_list_tip", [](ShotContext &ctx) { showList(ctx, true); });

ShotRegistrar detailHours("plan_detail_hours",
                          [](ShotContext &ctx) { showDetail(ctx, QStringLiteral("16"), samplePlan("16")); });

ShotRegistrar detailHoursRows("plan_detail_hours_rows", [](ShotContext &ctx) { showDetailAt(ctx, "16", 360); });

ShotRegistrar detailWindow("plan_detail_window", [](ShotContext &ctx) { showDetailAt(ctx, "12", 520); });

ShotRegistrar detailWeek("plan_detail_week", [](ShotContext &ctx) { showDetailAt(ctx, "18", 420); });

// A week plan whose reply carries no picture of the week.
ShotRegistrar detailWeekNoPicture("plan_detail_week_no_picture",
                                  [](ShotContext &ctx) { showDetailAt(ctx, "18", 300, false); });

// Unlike showProblemWithBody, this leaves the target empty, so the page is seen half filled in.
ShotRegistrar problemFirst("plan_problem_first", [](ShotContext &ctx) {
    auto *page = new ProblemIdentificationViewController;
    ctx.window().setRootViewController(new JKBaseNavgationController(page));
    ctx.settle(50);
    page->oneView->height->setText(QStringLiteral("165"));
    page->oneView->weight->setText(QStringLiteral("62.5"));
    ctx.settle(30);
});

ShotRegistrar problemTime("plan_problem_time", [](ShotContext &ctx) {
    ProblemIdentificationViewController *page = showProblemWithBody(ctx);
    page->nextButtonClick();
    ctx.settle(50);
});

ShotRegistrar problemChoice("plan_problem_choice", [](ShotContext &ctx) {
    ProblemIdentificationViewController *page = showProblemWithBody(ctx);
    // Four steps forward from the first page, without letting the event loop run in between; only
    // the last state is settled and drawn.
    for (int i = 0; i < 4; ++i)
        page->nextButtonClick();
    ctx.settle(50);
});

} // namespace
