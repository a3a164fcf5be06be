// How long the interface thread stands still, and how much memory it takes, on two heavy record
// cases: the record tab opening a day of many body-state records (RecordTab_BodyRecords/<n>: 0.6 MB
// of empty records for 200,000), and a 48-megapixel PNG added to a record page's photo grid, then
// made into its upload (RecordPhoto_Add48MP). Counters: longest_stall_ms (the longest gap between
// turns of the interface thread's event loop, seen by a 5 ms timer), total_ms (to the tab shown or
// the thumbnail shown), peak_rss_growth_mb (highest resident size above the one before the case),
// upload_longest_stall_ms (while the photo is made into its JPEG and sent). Run alone:
//   nomvara-bench --benchmark_filter='RecordTab|RecordPhoto'
#include "bench/ProcessMemory.h"
#include "core/ui/JKBaseNavgationController.h"
#include "fakes/FakeService.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Window.h"
#include "record/RecordViewController.h"
#include "record/photos/RecordPhotoGridView.h"
#include "record/photos/RecordPhotoUploader.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <functional>
#include <memory>

using ProcessMemory::resetPeak;
using ProcessMemory::statusKb;

namespace {

// The longest time the event loop did not come round, from start() on.
class StallWatch
{
public:
    void start()
    {
        m_longest = 0;
        m_clock.start();
        m_last = 0;
        m_timer.setInterval(5);
        m_timer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { tick(); });
        m_timer.start();
    }
    double longestMs()
    {
        tick();
        return m_longest;
    }

private:
    void tick()
    {
        const qint64 now = m_clock.elapsed();
        m_longest = std::max(m_longest, double(now - m_last));
        m_last = now;
    }
    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_last = 0;
    double m_longest = 0;
};

// Turns the event loop until `done` or the limit.
bool runUntil(const std::function<bool()> &done, int limitMs)
{
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > limitMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

void BM_RecordTab_BodyRecords(benchmark::State &state)
{
    const int records = int(state.range(0));
    FakeServices services;
    if (!services.start()) {
        state.SkipWithError("no fake services");
        return;
    }
    services.installEnvironment();
    QJsonArray body;
    for (int i = 0; i < records; ++i)
        body.append(QJsonObject());
    services.data().setReply("GET", "/api/answe/getRecordInfo",
                             FakeReply::envelope(200, QStringLiteral("ok"), QJsonObject{{"physical_record", body}}));
    body = {};
    for (auto _ : state) {
        Window window;
        window.makeKeyAndVisible();
        QCoreApplication::processEvents();
        const double before = statusKb("VmRSS");
        resetPeak();
        StallWatch watch;
        QElapsedTimer total;
        total.start();
        watch.start();
        auto *page = new RecordViewController;
        window.setRootViewController(new JKBaseNavgationController(page));
        const bool shown = runUntil([page] { return page->hasData() && page->replyCount() >= 1; }, 120000);
        // A little more for what follows the answer.
        runUntil([] { return false; }, 300);
        state.counters["total_ms"] = double(total.elapsed());
        state.counters["longest_stall_ms"] = watch.longestMs();
        state.counters["peak_rss_growth_mb"] = (statusKb("VmHWM") - before) / 1024;
        if (!shown)
            state.SkipWithError("the tab did not show the day within 120 s");
        window.setRootViewController(nullptr);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}
BENCHMARK(BM_RecordTab_BodyRecords)->Arg(200000)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RecordPhoto_Add48MP(benchmark::State &state)
{
    FakeServices services;
    if (!services.start()) {
        state.SkipWithError("no fake services");
        return;
    }
    services.installEnvironment();
    services.data().setReply("GET", "/api/answe/upload",
                             FakeReply::raw(R"({"code":200,"message":"ok","data":{"image_id":7}})"));
    services.data().setReply("POST", "/api/answe/upload",
                             FakeReply::raw(R"({"code":200,"message":"ok","data":{"image_id":7}})"));
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("photo48.png"));
    {
        // 8000 x 6000, with detail enough that it does not pack into nothing.
        QImage photo(8000, 6000, QImage::Format_RGB32);
        for (int y = 0; y < photo.height(); ++y) {
            auto *line = reinterpret_cast<QRgb *>(photo.scanLine(y));
            for (int x = 0; x < photo.width(); ++x)
                line[x] = qRgb((x * 7 + y) & 0xff, (y * 3) & 0xff, ((x ^ y) * 5) & 0xff);
        }
        if (!photo.save(file, "PNG", 50)) {
            state.SkipWithError("cannot write the photo");
            return;
        }
    }
    for (auto _ : state) {
        QWidget page;
        page.resize(375, 667);
        auto *grid = new RecordPhotoGridView(3, &page);
        grid->setGeometry(12, 100, 351, 100);
        page.show();
        QCoreApplication::processEvents();
        const double before = statusKb("VmRSS");
        resetPeak();
        StallWatch watch;
        QElapsedTimer total;
        total.start();
        watch.start();
        // As the picker hands it over.
        QTimer::singleShot(0, grid, [grid, file] { grid->setPhotoArray({file}); });
        const bool shown = runUntil(
            [grid] {
                const QList<ImageView *> thumbs = grid->findChildren<ImageView *>();
                return !thumbs.isEmpty() && !thumbs.first()->image().isNull();
            },
            60000);
        state.counters["total_ms"] = double(total.elapsed());
        state.counters["longest_stall_ms"] = watch.longestMs();

        RecordPhotoUploader uploader;
        bool finished = false;
        QObject::connect(&uploader, &RecordPhotoUploader::finished,
                         [&finished](bool, const QString &) { finished = true; });
        StallWatch uploadWatch;
        uploadWatch.start();
        QTimer::singleShot(0, &uploader, [&uploader, file] { uploader.start({file}); });
        const bool uploaded = runUntil([&finished] { return finished; }, 60000);
        state.counters["upload_longest_stall_ms"] = uploadWatch.longestMs();
        state.counters["peak_rss_growth_mb"] = (statusKb("VmHWM") - before) / 1024;
        if (!shown || !uploaded)
            state.SkipWithError("the photo was not shown or sent within 60 s");
    }
}
BENCHMARK(BM_RecordPhoto_Add48MP)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
