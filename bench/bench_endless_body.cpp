// Peak resident memory while a peer sends an endless body and the interface thread is busy: the
// peer writes from a thread of its own for as long as the app takes bytes in, the interface thread
// handles no events for a moment (as while it lays out a screen), then the request runs to its
// end (the reply cap). Goal: peak below 150 MB on any request road and the picture loader.
// Counters: peak_rss_MB (the process's peak, so each road runs in a process of its own:
// bench/endless-body.sh, or --benchmark_filter=BM_MemoryEndlessBody/0/) and peer_sent_MB (what the
// peer got rid of). Named as a memory benchmark, it makes its own application object.
#include "core/JXNetworkingRequestManager.h"
#include "platform/ui/ImageLoader.h"
#include "tests/support/ThreadedEndlessPeer.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QUrl>
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <memory>

namespace {
constexpr int kBusyMs = 300;

long peakResidentKb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// 0 GET, 1 POST, 2 upload, 3 picture.
void BM_MemoryEndlessBody(benchmark::State &state)
{
    int argc = 1;
    char name[] = "nomvara-bench";
    char *argv[] = {name, nullptr};
    std::unique_ptr<QApplication> app;
    if (!QCoreApplication::instance())
        app = std::make_unique<QApplication>(argc, argv);
    const int road = int(state.range(0));
    qint64 sent = 0;
    for (auto _ : state) {
        ThreadedEndlessPeer peer(road == 3 ? "image/png" : "application/json");
        if (!peer.isListening()) {
            state.SkipWithError("no peer");
            return;
        }
        bool done = false;
        QObject caller;
        const auto end = [&done](const JXResponseModel &) { done = true; };
        auto *manager = JXNetworkingRequestManager::sharedJXNetworkingRequestManager();
        const QString url = peer.baseUrl() + (road == 3 ? "/p.png" : "/api/home/statisticalData");
        switch (road) {
        case 0:
            manager->JKGet(url, {}, false, true, {{"type", "1"}}, &caller, end, end);
            break;
        case 1:
            manager->JKPOST(url, {}, false, true, {}, &caller, end, end);
            break;
        case 2:
            manager->JKUpload(url, JXUploadFile{"file", "image_url.jpg", "image/jpg", QByteArray(1024, 'p')}, &caller,
                              end, end);
            break;
        default:
            ImageLoader::shared().load(QUrl(url), &caller, [&done](const QImage &) { done = true; });
            break;
        }
        QElapsedTimer clock;
        clock.start();
        while (peer.bytesSent() == 0 && clock.elapsed() < 10'000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        // Busy: no events handled.
        clock.restart();
        while (clock.elapsed() < kBusyMs) {
        }
        clock.restart();
        while (!done && clock.elapsed() < 30'000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        if (!done)
            state.SkipWithError("no end");
        sent = peer.bytesSent();
    }
    state.counters["peak_rss_MB"] = double(peakResidentKb()) / 1024.0;
    state.counters["peer_sent_MB"] = double(sent) / (1024.0 * 1024.0);
}
} // namespace

BENCHMARK(BM_MemoryEndlessBody)->DenseRange(0, 3)->Iterations(3)->Unit(benchmark::kMillisecond);
