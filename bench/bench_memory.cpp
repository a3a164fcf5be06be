// Resident memory of the app with the tab screen shown, with a web page open, and after it closed;
// also counts the web engine's helper processes left behind. Run alone:
//   nomvara-bench --benchmark_filter=Memory   (bench/memory.sh does it with the right environment)
#include "app/AppDelegate.h"
#include "core/UserIdentity.h"
#include "core/ui/WebViewController.h"
#include "core/ui/web/WebAddress.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "tests/support/FakeService.h"
#include "tests/support/SampleState.h"

#include <QApplication>
#include <QGuiApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include <QThread>
#include <benchmark/benchmark.h>

#include <unistd.h>

namespace {

double residentMegabytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).simplified().split(' ').value(0).toDouble() / 1024.0;
    }
    return -1;
}

// Processes below this one (any depth) whose command line names the web engine's helper.
int webEngineDescendants()
{
    QMap<qint64, qint64> parentOf;
    QMap<qint64, bool> isEngine;
    const QStringList pids = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &name : pids) {
        bool ok = false;
        const qint64 pid = name.toLongLong(&ok);
        if (!ok)
            continue;
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        const QByteArray text = stat.readAll();
        // "pid (comm) state ppid ..."; comm may hold spaces, so read after the last ')'.
        const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
        parentOf.insert(pid, fields.value(1).toLongLong());
        QFile cmdline(QStringLiteral("/proc/%1/cmdline").arg(pid));
        isEngine.insert(pid, cmdline.open(QIODevice::ReadOnly) && cmdline.readAll().contains("QtWebEngineProcess"));
    }
    const qint64 self = getpid();
    int count = 0;
    for (auto it = parentOf.cbegin(); it != parentOf.cend(); ++it) {
        if (!isEngine.value(it.key()))
            continue;
        for (qint64 p = it.value(), hops = 0; p > 1 && hops < 64; p = parentOf.value(p, 0), ++hops) {
            if (p == self) {
                ++count;
                break;
            }
        }
    }
    return count;
}

void runEvents(int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QThread::msleep(5);
    }
}

void BM_MemoryTabScreenAndWebPage(benchmark::State &state)
{
    if (QCoreApplication::instance()) {
        state.SkipWithError("run alone: --benchmark_filter=Memory");
        return;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_CHROMIUM_FLAGS"))
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--no-sandbox --disable-gpu");
    QTemporaryDir home;
    qputenv("NOMVARA_HOME", home.path().toUtf8());

    static int argc = 1;
    static char name[] = "nomvara-bench";
    static char *argv[] = {name, nullptr};
    QApplication app(argc, argv);

    FakeServices services;
    if (!services.start()) {
        state.SkipWithError("cannot start the sample services");
        return;
    }
    services.loadSampleRoutes();
    SampleState sample;
    sample.install(services);
    services.installEnvironment();
    qputenv("NOMVARA_AGREEMENT_URL", services.account().baseUrl().toUtf8());
    qputenv("NOMVARA_AGREEMENT2_URL", services.account().baseUrl().toUtf8());
    UserIdentity::setUid(QStringLiteral("80012345"));

    double tabMb = 0, openMb = 0, closedMb = 0;
    int openHelpers = 0, closedHelpers = 0;
    for (auto _ : state) {
        AppDelegate delegate;
        delegate.didFinishLaunchingWithOptions({});
        delegate.gohome();
        runEvents(3000);
        tabMb = residentMegabytes();

        NavigationController *navigation = delegate.window()->visibleNavigationController();
        if (!navigation) {
            state.SkipWithError("no navigation stack on the tab screen");
            return;
        }
        auto *page = new WebViewController;
        QPointer<WebViewController> guard(page);
        page->setUrl(WebAddress::userAgreementUrl());
        page->setTitleStr(QStringLiteral("用户协议"));
        bool loaded = false;
        QObject::connect(page, &WebViewController::didFinishNavigation, [&loaded](bool) { loaded = true; });
        navigation->pushViewController(page, false);
        QElapsedTimer wait;
        wait.start();
        while (!loaded && wait.elapsed() < 20000)
            runEvents(50);
        runEvents(1000);
        openMb = residentMegabytes();
        openHelpers = webEngineDescendants();

        navigation->popViewControllerAnimated(false);
        navigation->finishTransition();
        wait.restart();
        while (guard && wait.elapsed() < 5000)
            runEvents(50);
        runEvents(3000);
        closedMb = residentMegabytes();
        closedHelpers = webEngineDescendants();
    }
    state.counters["tab_screen_MB"] = tabMb;
    state.counters["web_open_MB"] = openMb;
    state.counters["web_closed_MB"] = closedMb;
    state.counters["engine_procs_open"] = openHelpers;
    state.counters["engine_procs_closed"] = closedHelpers;
    // On an X display the tab screen is judged against a bare window (nomvara-bench --launch).
    const bool offscreen = QGuiApplication::platformName() == QLatin1String("offscreen");
    std::printf("resident memory (%s): tab screen %.1f MB%s, web page open %.1f MB, after closing %.1f MB "
                "(%+.1f MB beside the tab screen, goal <= +10: %s); web engine helper processes open %d, after "
                "closing %d\n",
                qPrintable(QGuiApplication::platformName()), tabMb, offscreen ? " (limit 60)" : "", openMb, closedMb,
                closedMb - tabMb, closedMb - tabMb <= 10 ? "ok" : "over", openHelpers, closedHelpers);
    if (offscreen && tabMb >= 60)
        state.SkipWithError("tab screen above 60 MB");
    else if (closedHelpers > 0)
        state.SkipWithError("web engine helper processes left after closing");
}

BENCHMARK(BM_MemoryTabScreenAndWebPage)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
