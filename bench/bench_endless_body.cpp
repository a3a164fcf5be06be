// Peak resident memory while a peer sends an endless body and the interface thread is busy: the
// peer writes from a thread of its own for as long as the app takes bytes in, the interface thread
// handles no events for a moment (as while it lays out a screen), then the request runs to its
// end (the reply cap). Goal: peak below 150 MB on any request road and the picture loader.
// Counters: peak_rss_MB (the process's peak, so each road runs in a process of its own:
// bench/endless-body.sh, or --benchmark_filter=BM_MemoryEndlessBody/0/) and peer_sent_MB (what the
// peer got rid of). Named as a memory benchmark, it makes its own application object.
//
// BM_MemoryEndlessPictures: every picture of a screen answered with an endless body, loading
// together (eight from one origin, six at a time, as the home screen; ninety from twenty-four
// origins, as the meal choice). Goal: peak below 150 MB.
// BM_RefusedReplyTimeToFailure: a GET answered with a gzip bomb or a megabyte of headers, with the
// road's own time limit: seconds_to_failure (goal: under 2 s).
#include "core/JXNetworkingRequestManager.h"
#include "platform/ui/ImageLoader.h"
#include "tests/support/RawHttpServer.h"
#include "tests/support/ThreadedEndlessPeer.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QUrl>
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <memory>
#include <vector>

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

std::unique_ptr<QApplication> ensureApplication()
{
    static int argc = 1;
    static char name[] = "nomvara-bench";
    static char *argv[] = {name, nullptr};
    if (QCoreApplication::instance())
        return {};
    return std::make_unique<QApplication>(argc, argv);
}

// range(0) pictures from range(1) origins.
void BM_MemoryEndlessPictures(benchmark::State &state)
{
    const auto app = ensureApplication();
    const int pictures = int(state.range(0));
    const int origins = int(state.range(1));
    for (auto _ : state) {
        std::vector<std::unique_ptr<ThreadedEndlessPeer>> peers;
        for (int i = 0; i < origins; ++i)
            peers.push_back(std::make_unique<ThreadedEndlessPeer>("image/png", ThreadedEndlessPeer::Answer::AtOnce,
                                                                  (pictures + origins - 1 - i) / origins));
        int answered = 0;
        QObject caller;
        for (int i = 0; i < pictures; ++i) {
            const QUrl url(peers[size_t(i % origins)]->baseUrl() + QStringLiteral("/p%1.png").arg(i));
            ImageLoader::shared().load(url, &caller, [&answered](const QImage &) { ++answered; });
        }
        QElapsedTimer clock;
        clock.start();
        while (answered < pictures && clock.elapsed() < 120'000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        if (answered < pictures)
            state.SkipWithError("no end");
    }
    state.counters["peak_rss_MB"] = double(peakResidentKb()) / 1024.0;
}

// 0: gzip bomb, 1: a megabyte of headers.
void BM_RefusedReplyTimeToFailure(benchmark::State &state)
{
    const auto app = ensureApplication();
    double seconds = 0;
    for (auto _ : state) {
        RawHttpServer server(state.range(0) == 0 ? RawHttpServer::compressedBomb() : RawHttpServer::hugeHeaders());
        bool done = false;
        QObject caller;
        const auto end = [&done](const JXResponseModel &) { done = true; };
        QElapsedTimer clock;
        clock.start();
        JXNetworkingRequestManager::sharedJXNetworkingRequestManager()->JKGet(
            server.baseUrl() + "/api/home/statisticalData", {}, false, true, {{"type", "1"}}, &caller, end, end);
        while (!done && clock.elapsed() < 60'000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        seconds = double(clock.elapsed()) / 1000.0;
        if (!done)
            state.SkipWithError("no end");
    }
    state.counters["seconds_to_failure"] = seconds;
}
} // namespace

BENCHMARK(BM_MemoryEndlessBody)->DenseRange(0, 3)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MemoryEndlessPictures)->Args({8, 1})->Args({90, 24})->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RefusedReplyTimeToFailure)->DenseRange(0, 1)->Iterations(1)->Unit(benchmark::kMillisecond);
