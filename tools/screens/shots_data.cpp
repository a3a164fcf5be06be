// The data tab with its totals, last fast and chart; the history list; the blood-glucose stage page
// and the knowledge tips.
#include "ShotServices.h"
#include "Shots.h"

#include "app/AppDelegate.h"
#include "app/TabbarViewController.h"
#include "core/UserDefaults.h"
#include "core/ui/JKBaseNavgationController.h"
#include "fakes/FakeService.h"
#include "home/stage/BloodSugarViewController.h"
#include "home/stage/PiguTipViewController.h"
#include "home/stats/DataTwoView.h"
#include "home/stats/DataViewController.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Theme.h"
#include "platform/ui/Window.h"
#include "platform/ui/chart/AreaChartView.h"

#include <QBuffer>
#include <QImage>
#include <QJsonArray>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <memory>

namespace {

// Five sample stages feed the stage shots in two ways. stagePicture paints a PNG from a stage's
// badge, which the sample service returns by path, and stageStatus builds a status whose icon
// addresses point to those same paths. That status goes straight to the page through setDict,
// while the tips, data and history shots wait for or give time to pages that fill themselves.
// openDataTab is the shared way to the data tab, and the chart and history shots carry on from the
// page it returns. Each shot keeps a ScopedDataServices local until it ends.
struct StageSample
{
    const char *name;
    const char *span;
    const char *badge;
    const char *content;
};

// The position in this table is the stage index used for the picture paths, the level and the
// current stage. dataServices and stageStatus both loop to a literal 5, so adding or removing a
// row means changing those loops too.
const StageSample kStages[] = {
    {"血糖上升期", "0-4小时", "上升",
     "进食后，食物中的碳水化合物被分解为葡萄糖进入血液，血糖随之升高。胰岛素开始分泌，帮助细胞吸收葡萄糖，多余的部分储"
     "存为糖原和脂肪。"},
    {"血糖下降期", "4-8小时", "下降",
     "胰岛素持续工作，血糖逐渐回落到正常水平。身体仍在使用刚吃进去的能量，这时可能会有轻微的饥饿感，多喝温水可以缓解"
     "。"},
    {"血糖稳定期", "8-12小时", "稳定",
     "血糖保持平稳，身体开始动用肝脏中储存的糖原来维持能量供应。胰岛素水平降低，为接下来的脂肪分解做好准备。"},
    {"糖原消耗期", "12-16小时", "消耗",
     "肝糖原逐渐耗尽，身体开始把脂肪分解为脂肪酸供能。这是间歇性断食减脂效果最明显的阶段，坚持下来就是胜利。"},
    {"脂肪燃烧期", "16-24小时", "燃脂",
     "脂肪成为主要的能量来源，生长激素水平上升，有助于保持肌肉。请注意补充水分和电解质，如有不适请及时进食。"},
};

// A stage picture as the service would send it: coloured for the current stage, grey otherwise.
QByteArray stagePicture(int index, bool on)
{
    // The image is 168 by 192 pixels and the painter is scaled by 2, so everything below is laid
    // out in units of 84 by 96.
    QImage image(168, 192, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, and those outside the rounded card are not painted
    // over, so they are cleared first.
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(2, 2);
    QPainterPath card;
    card.addRoundedRect(QRectF(0, 0, 84, 96), 14, 14);
    p.fillPath(card, on ? QColor(0xE6, 0xF9, 0xF2) : QColor(0xF4, 0xF5, 0xF7));
    QLinearGradient g(QPointF(22, 12), QPointF(62, 58));
    g.setColorAt(0, on ? Theme::color(Theme::Colour::Brand) : QColor(0xCF, 0xD3, 0xD9));
    g.setColorAt(1, on ? QColor(0x6B, 0xE3, 0xBC) : QColor(0xE1, 0xE4, 0xE8));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(QRectF(18, 12, 48, 48));
    // A drop of blood sugar, filled to the stage's level.
    QPainterPath drop;
    // The outline starts at the tip (42, 22), runs down the left side to (42, 51) and comes back
    // up the right. The two halves mirror each other about x = 42, for instance 32 and 52 at the
    // widest point, which is also the centre of the circle behind.
    drop.moveTo(42, 22);
    drop.cubicTo(36, 30, 32, 36, 32, 41);
    drop.cubicTo(32, 47, 36.5, 51, 42, 51);
    drop.cubicTo(47.5, 51, 52, 47, 52, 41);
    drop.cubicTo(52, 36, 48, 30, 42, 22);
    p.fillPath(drop, QColor(255, 255, 255, 235));
    p.setBrush(on ? Theme::color(Theme::Colour::Brand) : QColor(0xB8, 0xBE, 0xC6));
    // The bar is 7 wide from x = 38.5, which centres it on 42 as well. Its place does not depend
    // on the stage; only its colour depends on whether the stage is on.
    p.drawRoundedRect(QRectF(38.5, 38, 7, 2.4), 1.2, 1.2);
    QFont f(QStringLiteral("Noto Sans CJK SC"));
    f.setPixelSize(13);
    f.setWeight(on ? QFont::Bold : QFont::Normal);
    p.setFont(f);
    p.setPen(on ? QColor(0x1F, 0xB0, 0x83) : Theme::color(Theme::Colour::TextSecondary));
    p.drawText(QRectF(0, 66, 84, 20), Qt::AlignCenter, QString::fromUtf8(kStages[index].badge));
    // Painting has to be finished before the image is encoded.
    p.end();
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    // The format is named because a buffer has no file suffix from which it could be chosen.
    image.save(&buffer, "PNG");
    return png;
}

// The set-up registers ten pictures, from /img/stage0_on.png to /img/stage4_off.png. stageStatus
// builds the same paths, so the two must be changed together.
FakeServices &dataServices()
{
    static std::unique_ptr<FakeServices> services;
    return startOnce(services, [](FakeServices &fake) {
        for (int i = 0; i < 5; ++i) {
            for (bool on : {true, false}) {
                const QByteArray path =
                    QByteArray("/img/stage") + QByteArray::number(i) + (on ? "_on.png" : "_off.png");
                fake.data().setReply("GET", path, FakeReply::raw(stagePicture(i, on), "image/png"));
            }
        }
    });
}

// These shots talk to their own sample services; the address the other shots use is put back.
class ScopedDataServices final : public ScopedServices
{
public:
    ScopedDataServices() : ScopedServices(dataServices()) {}
};

// Builds the status as the page takes it, with numbers as strings. For current = 3 the name is
// that of the fourth row, level is "4" and icon_index is "3". The current value must be a valid
// index into kStages.
QJsonObject stageStatus(int current)
{
    const QString base = dataServices().data().baseUrl();
    QJsonArray list;
    for (int i = 0; i < 5; ++i) {
        list.append(QJsonObject{{"name", QString::fromUtf8(kStages[i].name)},
                                {"duration_time", QString::fromUtf8(kStages[i].span)},
                                {"content", QString::fromUtf8(kStages[i].content)},
                                {"icon", base + QStringLiteral("/img/stage%1_on.png").arg(i)},
                                {"icon_non", base + QStringLiteral("/img/stage%1_off.png").arg(i)}});
    }
    return QJsonObject{{"name", QString::fromUtf8(kStages[current].name)},
                       {"level", QString::number(current + 1)},
                       {"icon_list", list},
                       {"icon_index", QString::number(current)}};
}

// Lets the empty root settle before the push and returns without settling the page itself, so each
// caller decides what to wait for.
JKBaseNavgationController *pushedOnStack(ShotContext &ctx, ViewController *page)
{
    auto *nav = new JKBaseNavgationController(new JKBaseViewController);
    ctx.window().setRootViewController(nav);
    ctx.settle(30);
    nav->pushViewController(page, false);
    return nav;
}

ShotRegistrar stagePage("data_stage", [](ShotContext &ctx) {
    ScopedDataServices services;
    auto *page = new BloodSugarViewController;
    page->setDict(stageStatus(3));
    pushedOnStack(ctx, page);
    // A counted request does not mean a drawn picture, so the settle after it leaves time for the
    // replies to arrive and be painted.
    ctx.waitUntil([&] { return dataServices().data().requestCount() >= 5; }, 2000);
    ctx.settle(600);
});

// The stage page of a status whose pictures are not waited for.
void showStagePage(ShotContext &ctx, const QJsonObject &status)
{
    auto *page = new BloodSugarViewController;
    page->setDict(status);
    pushedOnStack(ctx, page);
    ctx.settle(600);
}

// Pictures that do not load: each stage's name on a drawn tile, the current one marked.
ShotRegistrar stagePageNoPictures("data_stage_no_pictures", [](ShotContext &ctx) {
    ScopedDataServices services;
    QJsonObject status = stageStatus(2);
    QJsonArray list = status.value(QStringLiteral("icon_list")).toArray();
    // toObject gives a copy, so the changed object is assigned back through the reference. The
    // list is itself a copy taken from the status, which is why it is stored again after the loop.
    for (QJsonValueRef stage : list) {
        QJsonObject o = stage.toObject();
        // dataServices registers no picture under this path.
        o[QStringLiteral("icon")] = dataServices().data().baseUrl() + QStringLiteral("/img/missing.png");
        o[QStringLiteral("icon_non")] = QString();
        stage = o;
    }
    status[QStringLiteral("icon_list")] = list;
    showStagePage(ctx, status);
});

// Two stages sit at the strip's right-hand side.
ShotRegistrar stagePageTwo("data_stage_two", [](ShotContext &ctx) {
    ScopedDataServices services;
    // Current stage 1 is the last of the two that stay after trimming, so icon_index still points
    // into the list.
    QJsonObject status = stageStatus(1);
    QJsonArray list = status.value(QStringLiteral("icon_list")).toArray();
    while (list.size() > 2)
        list.removeLast();
    status[QStringLiteral("icon_list")] = list;
    showStagePage(ctx, status);
});

ShotRegistrar tipsPage("data_tips", [](ShotContext &ctx) {
    ScopedDataServices services;
    auto *page = new PiguTipViewController;
    pushedOnStack(ctx, page);
    // The table is tested first because it may not exist until the page has loaded its view.
    ctx.waitUntil([page] { return page->mainTable && page->mainTable->numberOfRows(0) > 0; }, 3000);
    ctx.settle(100);
});

// Returns null when no data page was found. A page that was found but had no rows by the end of
// the wait is still returned, so a non-null result does not prove that data arrived.
DataViewController *openDataTab(ShotContext &ctx)
{
    AppDelegate::registerScreens();
    UserDefaults::standardUserDefaults().setOn(StoredKey::HomeTipShown);
    auto *tabs = new TabbarViewController;
    ctx.window().setRootViewController(tabs);
    ctx.settle(50);
    tabs->setSelectedIndex(1);
    DataViewController *page = nullptr;
    ctx.waitUntil(
        [&] {
            // The search is repeated on each poll, since the page may not be in the window's
            // object tree right after the tab is selected.
            page = ctx.window().findChild<DataViewController *>();
            return page && page->isViewLoaded() && page->dataArray.size() > 0;
        },
        3000);
    ctx.settle(300);
    return page;
}

ShotRegistrar dataTab("data_tab", [](ShotContext &ctx) {
    ScopedDataServices services;
    openDataTab(ctx);
});

ShotRegistrar dataTabChart("data_tab_chart", [](ShotContext &ctx) {
    ScopedDataServices services;
    DataViewController *page = openDataTab(ctx);
    if (!page)
        return;
    // The second page of the tab, with a tooltip on the chart.
    page->mainScroll->setContentOffset(page->mainScroll->maxOffset());
    // The tooltip goes to the third point from the end; with 7 points that is index 4. The sample
    // data therefore need at least three points.
    if (AreaChartView *chart = page->findChild<AreaChartView *>())
        chart->setSelectedIndex(chart->model().count() - 3);
    ctx.settle(100);
});

ShotRegistrar historyPage("data_history", [](ShotContext &ctx) {
    ScopedDataServices services;
    DataViewController *page = openDataTab(ctx);
    if (!page)
        return;
    page->openHistory();
    ctx.settle(600);
});

} // namespace
