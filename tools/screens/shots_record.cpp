// The record tab, its calendar popup, the water page with its sheet, and the diet and body-state pages.
#include "ShotServices.h"
#include "Shots.h"

#include "core/Clock.h"
#include "core/ui/HUDView.h"
#include "core/ui/JKBaseNavgationController.h"
#include "fakes/FakeService.h"
#include "fakes/MockClock.h"
#include "platform/services/HealthStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Window.h"
#include "record/RecordViewController.h"
#include "record/body/RecordBodyViewController.h"
#include "record/body/bodySayView.h"
#include "record/body/bodyStateItemView.h"
#include "record/body/bodyStateView.h"
#include "record/calendar/EBCalendarView.h"
#include "record/diet/RecordDietViewController.h"
#include "record/photos/RecordPhotoGridView.h"
#include "record/water/LXWaveProgressView.h"
#include "record/water/RecordWaterLogic.h"
#include "record/water/recordWaterPickerView.h"
#include "record/water/recordWaterViewController.h"

#include <QDir>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPlainTextEdit>
#include <QStandardPaths>
#include <memory>

namespace {
// One fake for all shots of this file. Shots that change a route have to put it back, as
// record_diet_saving does with loadSampleRoutes().
FakeServices &services()
{
    static std::unique_ptr<FakeServices> s;
    return startOnce(s);
}

// Points the app at this file's fake with a fixed day for one shot, then puts things back for the
// shots of other areas.
class ShotScope final
{
public:
    // The members are built before this body runs, so the clock and the health store exist by the
    // time their addresses are handed out.
    ShotScope()
    {
        Clock::setShared(&m_clock);
        HealthStore::setShared(&m_health);
    }
    // The body runs before the members are destroyed, so the shared pointers are cleared while the
    // clock and the store are still alive.
    ~ShotScope()
    {
        HealthStore::setShared(nullptr);
        Clock::setShared(nullptr);
    }

private:
    // A health store that grants access and reports the same two samples whatever type and time
    // span is asked for.
    class Steps final : public HealthStore
    {
    public:
        bool isHealthDataAvailable() const override { return true; }
        void requestAuthorizationToRead(const QStringList &, QObject *context,
                                        std::function<void(bool, const QString &)> done) override
        {
            // Queued, so `done` runs from the event loop after the caller has returned, and is
            // dropped if `context` is destroyed first. Callers see the order of events of an
            // asynchronous store.
            QMetaObject::invokeMethod(
                context, [done] { done(true, {}); }, Qt::QueuedConnection);
        }
        void querySamples(const QString &, const QDateTime &, const QDateTime &, QObject *context,
                          std::function<void(const QList<HealthSample> &, const QString &)> done) override
        {
            // Two samples, so a reader has to add them up: 4200 + 2300 = 6500. openRecordTab waits
            // for a step count above zero, which these samples provide.
            HealthSample a;
            a.quantity = 4200;
            HealthSample b;
            b.quantity = 2300;
            QMetaObject::invokeMethod(
                context,
                [done, a, b] {
                    done({a, b}, {});
                },
                Qt::QueuedConnection);
        }
    };
    // The order of the members matters. The photo folder variable is saved before the services are
    // set up and, since members are destroyed in reverse, put back after they are released.
    SavedEnvironment m_photos{"NOMVARA_PHOTOS"};
    ScopedServices m_services{services()};
    // The zone is given explicitly, so the day does not depend on the machine's own zone: 21:30 in
    // Shanghai is 13:30 UTC on the same 14 March.
    MockClock m_clock{QDateTime(QDate(2024, 3, 14), QTime(21, 30), QTimeZone("Asia/Shanghai"))};
    Steps m_health;
};

// Two food pictures for the photo grids.
QStringList samplePhotos()
{
    // The folder and file names are fixed, so each call overwrites the same two files instead of
    // piling up new ones.
    const QString dir = QDir::tempPath() + QStringLiteral("/nomvara-shots");
    QDir().mkpath(dir);
    QStringList files;
    // One colour pair per picture: the first becomes food0.png and the second food1.png. Adding a
    // pair adds a file.
    const QList<QPair<QColor, QColor>> colours{{QColor("#F6C66B"), QColor("#E9724C")},
                                               {QColor("#9BD77A"), QColor("#3FA46A")}};
    for (int i = 0; i < colours.size(); ++i) {
        // A new QImage starts with undefined pixels; the gradient fill below covers the whole
        // image and so sets each of them.
        QImage image(300, 300, QImage::Format_RGB32);
        QPainter p(&image);
        QLinearGradient g(0, 0, 300, 300);
        g.setColorAt(0, colours[i].first);
        g.setColorAt(1, colours[i].second);
        p.fillRect(image.rect(), g);
        // An alpha of 200 out of 255 lets the gradient shine through the disc, which is 180 pixels
        // wide in the middle of the 300-pixel image.
        p.setBrush(QColor(255, 255, 255, 200));
        p.setPen(Qt::NoPen);
        p.drawEllipse(QPoint(150, 150), 90, 90);
        // Painting is ended before the image is saved, while the painter object itself still
        // exists.
        p.end();
        const QString path = dir + QStringLiteral("/food%1.png").arg(i);
        image.save(path);
        files << path;
    }
    return files;
}

// Pushes the diet page over the record tab, so the navigation stack has a page to go back to. The
// photos are added once the page has settled.
RecordDietViewController *openDietWithPhotos(ShotContext &ctx)
{
    auto *nav = new JKBaseNavgationController(new RecordViewController);
    ctx.window().setRootViewController(nav);
    auto *page = new RecordDietViewController;
    nav->pushViewController(page, false);
    ctx.settle(50);
    page->photoView()->setPhotoArray(samplePhotos());
    ctx.settle(50);
    return page;
}

// The body-state page over the record tab, once it has its states.
RecordBodyViewController *openBody(ShotContext &ctx)
{
    auto *nav = new JKBaseNavgationController(new RecordViewController);
    ctx.window().setRootViewController(nav);
    auto *page = new RecordBodyViewController;
    nav->pushViewController(page, false);
    // The states are reached through stateView(), so callers may touch them only after the page
    // reports that it is built.
    ctx.waitUntil([page] { return page->isBuilt(); }, 3000);
    return page;
}

void writeNoteWithPhoto(RecordBodyViewController *page)
{
    page->sayView()->textF()->setPlainText(QStringLiteral("今天断食第三天，下午有点饿，喝了两杯温水后好多了。"));
    // mid(0, 1) keeps only the first picture, although samplePhotos() writes both files.
    page->sayView()->photoView()->setPhotoArray(samplePhotos().mid(0, 1));
}

RecordViewController *openRecordTab(ShotContext &ctx)
{
    auto *page = new RecordViewController;
    ctx.window().setRootViewController(new JKBaseNavgationController(page));
    // The service reply and the step count arrive separately, so both are awaited. The steps come
    // from the health store of ShotScope, which the caller must have created beforehand.
    ctx.waitUntil([page] { return page->hasData() && page->walkNumber() > 0; }, 3000);
    ctx.settle(100);
    return page;
}

recordWaterViewController *openWater(ShotContext &ctx)
{
    auto *page = new recordWaterViewController;
    ctx.window().setRootViewController(new JKBaseNavgationController(page));
    ctx.waitUntil([page] { return page->replyCount() > 0; }, 3000);
    // Moves the wave on by a fixed 40 steps by hand instead of waiting for it to rise in real
    // time.
    for (int i = 0; i < 40; ++i)
        page->progressView()->waveAnimation();
    ctx.settle(50);
    return page;
}

ShotRegistrar tab("record_tab", [](ShotContext &ctx) {
    // The scope comes first in each shot, because the page asks for services, clock and health
    // data as soon as it is opened.
    ShotScope scope;
    openRecordTab(ctx);
});

ShotRegistrar calendar("record_calendar", [](ShotContext &ctx) {
    ShotScope scope;
    RecordViewController *page = openRecordTab(ctx);
    page->moreButtonClick();
    // The popup is looked up after the click and may be null. -1 is no position in dates(), so no
    // day of the month is picked.
    if (auto *popup = page->selectTimeView())
        popup->calendarView()->didSelectItem(-1);
    ctx.settle(50);
});

ShotRegistrar pastDay("record_tab_past_day", [](ShotContext &ctx) {
    ShotScope scope;
    RecordViewController *page = openRecordTab(ctx);
    page->moreButtonClick();
    if (auto *popup = page->selectTimeView()) {
        const QList<EBCalendarModel> &dates = popup->calendarView()->dates();
        // The position in the list need not equal the day number, so the entry for day 9 is
        // searched for. That is five days before the fixed 14 March.
        for (int i = 0; i < dates.size(); ++i)
            if (dates.at(i).day == 9)
                popup->calendarView()->didSelectItem(i);
    }
    ctx.settle(300);
});

ShotRegistrar water("record_water", [](ShotContext &ctx) {
    ShotScope scope;
    openWater(ctx);
});

ShotRegistrar waterPanel("record_water_history", [](ShotContext &ctx) {
    ShotScope scope;
    // openWater has already waited for a reply, so the panel opens over a page with data.
    openWater(ctx)->upbuttonClick();
    ctx.settle(50);
});

ShotRegistrar waterPicker("record_water_goal_sheet", [](ShotContext &ctx) {
    ShotScope scope;
    openWater(ctx)->waterButtonClick(RecordWaterLogic::kGoalTag);
    ctx.settle(50);
});

ShotRegistrar diet("record_diet", [](ShotContext &ctx) {
    ShotScope scope;
    openDietWithPhotos(ctx);
});

ShotRegistrar body("record_body", [](ShotContext &ctx) {
    ShotScope scope;
    RecordBodyViewController *page = openBody(ctx);
    // Index 2 is the third state. It can be reached because openBody waited for the states.
    page->stateView()->viewArray().value(2)->selectbutt()->click();
    writeNoteWithPhoto(page);
    ctx.settle(100);
});
} // namespace

namespace {
ShotRegistrar dietSaving("record_diet_saving", [](ShotContext &ctx) {
    ShotScope scope;
    // A slow service: the page is held still under the loading overlay while the photos go up.
    FakeReply slow = FakeReply::raw(R"({"code":200,"message":"ok","data":{"image_id":1}})");
    // The answer takes 1500 ms while the shot settles for only 200 after save(), so the picture is
    // taken with the upload still pending.
    slow.delayMs = 1500;
    services().data().setReply("POST", "/api/answe/upload", slow);
    RecordDietViewController *page = openDietWithPhotos(ctx);
    page->save();
    ctx.settle(200);
    // Loads the sample routes again, so the slow upload reply does not carry over to later shots
    // on the same fake.
    services().loadSampleRoutes();
});

ShotRegistrar dietSaved("record_diet_saved", [](ShotContext &ctx) {
    ShotScope scope;
    // Starts from the sample routes whatever an earlier shot set, because this shot needs the
    // upload to be answered normally.
    services().loadSampleRoutes();
    RecordDietViewController *page = openDietWithPhotos(ctx);
    page->save();
    ctx.waitUntil(
        [&ctx] {
            // The emptiness check comes first because the overlay is dereferenced right after it.
            // Comparing the icon tells the success message from the loading overlay that save()
            // shows before.
            return !HUDView::hudsForView(&ctx.window()).isEmpty() &&
                   HUDView::hudForView(&ctx.window())->iconName() == QLatin1String("success.png");
        },
        3000);
    ctx.settle(50);
});

ShotRegistrar bodyNoteOnly("record_body_note_only", [](ShotContext &ctx) {
    ShotScope scope;
    RecordBodyViewController *page = openBody(ctx);
    // Only the text is set and no photo, so save is called on an incomplete entry and the page's
    // response to that is what gets drawn.
    page->sayView()->textF()->setPlainText(QStringLiteral("只写了几句话，还没有照片。"));
    page->saveClcil();
    ctx.settle(100);
});
} // namespace

namespace {
ShotRegistrar bodyPhotos("record_body_photos", [](ShotContext &ctx) {
    ShotScope scope;
    RecordBodyViewController *page = openBody(ctx);
    writeNoteWithPhoto(page);
    // The note section with its photos and the add tile on the grey background.
    ScrollView *scroll = page->mainScrollview();
    // Content height minus visible height is the offset of the bottom: content 1000 high in a view
    // 600 high scrolls to 400.
    scroll->setContentOffset(QPoint(0, scroll->contentWidget()->height() - scroll->height()));
    ctx.settle(100);
});
} // namespace
