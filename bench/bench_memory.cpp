// Resident memory of a bare Qt window and of the app with the tab screen shown, with a web page open
// and after the last web page closed; also counts the web engine's and the web page host's
// processes left behind and whether the engine was mapped into the app. Run alone:
//   nomvara-bench --benchmark_filter=Memory   (bench/memory.sh does it with the right environment)
// $NOMVARA_BENCH_SHOTS names a folder for pictures of the screen with the page open and closed.
#include "app/AppDelegate.h"
#include "core/UserDefaults.h"
#include "core/UserIdentity.h"
#include "core/ui/WebViewController.h"
#include "core/ui/web/WebAddress.h"
#include "fakes/FakeService.h"
#include "fakes/SampleState.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QPointer>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QThread>
#include <benchmark/benchmark.h>

#include <unistd.h>

namespace {

// Of the process `pid`, this one by default.
double residentMegabytes(qint64 pid = 0)
{
    QFile status(pid ? QStringLiteral("/proc/%1/status").arg(pid) : QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).simplified().split(' ').value(0).toDouble() / 1024.0;
    }
    return -1;
}

bool engineMappedHere()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libQt6WebEngineCore");
}

// Processes below this one (any depth) whose command line contains `needle`.
QList<qint64> descendantsNamed(const QByteArray &needle)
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
        isEngine.insert(pid, cmdline.open(QIODevice::ReadOnly) && cmdline.readAll().contains(needle));
    }
    const qint64 self = getpid();
    QList<qint64> found;
    for (auto it = parentOf.cbegin(); it != parentOf.cend(); ++it) {
        if (!isEngine.value(it.key()))
            continue;
        for (qint64 p = it.value(), hops = 0; p > 1 && hops < 64; p = parentOf.value(p, 0), ++hops) {
            if (p == self) {
                found.append(it.key());
                break;
            }
        }
    }
    return found;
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

// The yardstick, in the same run and on the same display: a bare Qt window once it has painted.
double bareWindowMegabytes()
{
    QProcess bare;
    bare.setProgram(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("nomvara-bare-window")));
    bare.setStandardOutputFile(QProcess::nullDevice());
    bare.setReadChannel(QProcess::StandardError);
    bare.start();
    QByteArray err;
    QElapsedTimer wait;
    wait.start();
    while (!err.contains("nomvara-startup window-shown") && wait.elapsed() < 10000 &&
           bare.state() != QProcess::NotRunning) {
        bare.waitForReadyRead(100);
        err += bare.readAllStandardError();
    }
    runEvents(1000);
    const double mb = err.contains("window-shown") ? residentMegabytes(bare.processId()) : -1;
    bare.kill();
    bare.waitForFinished(5000);
    return mb;
}

void saveScreen(const QString &name)
{
    const QString folder = qEnvironmentVariable("NOMVARA_BENCH_SHOTS");
    if (folder.isEmpty() || !QGuiApplication::primaryScreen())
        return;
    QDir().mkpath(folder);
    // The whole screen: a page shown by the host process is another client's window.
    QGuiApplication::primaryScreen()->grabWindow(0).save(QDir(folder).filePath(name));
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
    // A returning user, as in the launch check: the home tab's first-use tips have been seen.
    UserDefaults::standardUserDefaults().setOn(StoredKey::HomeTipShown);

    double bareMb = 0, tabMb = 0, openMb = 0, closedMb = 0, hostMb = 0;
    qint64 loadMs = -1;
    int openHelpers = 0, closedHelpers = 0, closedHosts = 0;
    bool engineMapped = false;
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
        // A popup of the home tab would cover the page (and the picture of it).
        for (int i = 0; i < 5 && delegate.window()->closeTopOverlay(); ++i)
            runEvents(300);
        auto *page = new WebViewController;
        QPointer<WebViewController> guard(page);
        page->setUrl(WebAddress::userAgreementUrl());
        page->setTitleStr(QStringLiteral("用户协议"));
        bool loaded = false;
        QElapsedTimer opening;
        QObject::connect(page, &WebViewController::didFinishNavigation, [&](bool) {
            if (!loaded)
                loadMs = opening.elapsed();
            loaded = true;
        });
        opening.start();
        navigation->pushViewController(page, false);
        QElapsedTimer wait;
        wait.start();
        while (!loaded && wait.elapsed() < 20000)
            runEvents(50);
        runEvents(1000);
        openMb = residentMegabytes();
        openHelpers = descendantsNamed("QtWebEngineProcess").size();
        for (qint64 host : descendantsNamed("nomvara-webhost"))
            hostMb += residentMegabytes(host);
        saveScreen(QStringLiteral("web-page-open.png"));

        navigation->popViewControllerAnimated(false);
        navigation->finishTransition();
        wait.restart();
        while (guard && wait.elapsed() < 5000)
            runEvents(50);
        runEvents(3000);
        closedMb = residentMegabytes();
        closedHelpers = descendantsNamed("QtWebEngineProcess").size();
        closedHosts = descendantsNamed("nomvara-webhost").size();
        engineMapped = engineMappedHere();
        saveScreen(QStringLiteral("web-page-closed.png"));
        // Last, so that its process does not disturb the app's figures.
        bareMb = bareWindowMegabytes();
    }
    state.counters["bare_window_MB"] = bareMb;
    state.counters["first_load_ms"] = double(loadMs);
    state.counters["tab_screen_MB"] = tabMb;
    state.counters["web_open_MB"] = openMb;
    state.counters["web_closed_MB"] = closedMb;
    state.counters["engine_procs_open"] = openHelpers;
    state.counters["engine_procs_closed"] = closedHelpers;
    state.counters["engine_in_app"] = engineMapped;
    // On an X display the tab screen is judged against a bare window (nomvara-bench --launch).
    const bool offscreen = QGuiApplication::platformName() == QLatin1String("offscreen");
    std::printf("resident memory (%s): bare window %.1f MB, tab screen %.1f MB%s, web page open %.1f MB%s, "
                "after last web page closed %.1f MB (%+.1f MB beside the tab screen, goal <= +10: %s); web engine in "
                "the app: %s; helper processes open %d, after closing %d (host %d); first load %lld ms\n",
                qPrintable(QGuiApplication::platformName()), bareMb, tabMb, offscreen ? " (limit 60)" : "", openMb,
                hostMb > 0 ? qPrintable(QStringLiteral(" (+ the host process %1 MB)").arg(hostMb, 0, 'f', 1)) : "",
                closedMb, closedMb - tabMb, closedMb - tabMb <= 10 ? "ok" : "over", engineMapped ? "yes" : "no",
                openHelpers, closedHelpers, closedHosts, static_cast<long long>(loadMs));
    if (offscreen && tabMb >= 60)
        state.SkipWithError("tab screen above 60 MB");
    else if (closedHelpers > 0 || closedHosts > 0)
        state.SkipWithError("web engine helper processes left after closing");
}

BENCHMARK(BM_MemoryTabScreenAndWebPage)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
