// Start-up and resident memory of the app beside a bare Qt window, each run in a process of its
// own on the display in use (scripts/bench runs it under xvfb-run when there is none):
//   nomvara-bench --launch [runs]
// The app starts as a returning user whose plan is running, the sample services answering at
// once; it is timed from process start to the home tab's clock showing a counted time, the bare
// window to its first paint. Memory is read once each has settled.
#include "tests/support/FakeService.h"
#include "tests/support/SampleState.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <cstdio>

namespace {

struct Run
{
    double shownMs = -1; // to the mark, measured from outside: process start included
    double residentMb = -1;
};

double residentMegabytes(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).simplified().split(' ').value(0).toDouble() / 1024.0;
    }
    return -1;
}

// Starts `program`, waits for the stderr line "nomvara-startup <mark> …", lets it settle, reads
// its resident memory and ends it.
Run measure(const QString &program, const QByteArray &mark, int settleMs)
{
    Run run;
    QProcess process;
    process.setProgram(program);
    process.setProcessChannelMode(QProcess::SeparateChannels);
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setReadChannel(QProcess::StandardError);
    QElapsedTimer clock;
    clock.start();
    process.start();
    if (!process.waitForStarted(10000))
        return run;
    const QByteArray wanted = "nomvara-startup " + mark + ' ';
    QByteArray pending;
    while (run.shownMs < 0 && clock.elapsed() < 20000 && process.state() == QProcess::Running) {
        if (!process.waitForReadyRead(200))
            continue;
        pending += process.readAllStandardError();
        qsizetype end;
        while ((end = pending.indexOf('\n')) >= 0) {
            const QByteArray line = pending.left(end);
            pending.remove(0, end + 1);
            if (line.startsWith(wanted) && run.shownMs < 0)
                run.shownMs = clock.nsecsElapsed() / 1e6;
        }
    }
    if (run.shownMs >= 0) {
        // Let replies, pictures and timers of the first seconds land, as a user would see it.
        QElapsedTimer settle;
        settle.start();
        while (settle.elapsed() < settleMs) {
            process.waitForReadyRead(50);
            process.readAllStandardError();
        }
        run.residentMb = residentMegabytes(process.processId());
    }
    process.terminate();
    if (!process.waitForFinished(5000)) {
        process.kill();
        process.waitForFinished(5000);
    }
    return run;
}

double median(QList<double> values)
{
    values.removeIf([](double v) { return v < 0; });
    if (values.isEmpty())
        return -1;
    std::sort(values.begin(), values.end());
    const qsizetype n = values.size();
    return n % 2 ? values.at(n / 2) : (values.at(n / 2 - 1) + values.at(n / 2)) / 2;
}

double minimum(QList<double> values)
{
    values.removeIf([](double v) { return v < 0; });
    return values.isEmpty() ? -1 : *std::min_element(values.cbegin(), values.cend());
}

} // namespace

int runLaunchBenchmark(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int runs = std::max(1, argc > 2 ? QByteArray(argv[2]).toInt() : 5);
    const QString dir = QCoreApplication::applicationDirPath();
    const QString appProgram = QDir(dir).filePath(QStringLiteral("nomvara"));
    const QString bareProgram = QDir(dir).filePath(QStringLiteral("nomvara-bare-window"));
    for (const QString &program : {appProgram, bareProgram}) {
        if (!QFile::exists(program)) {
            std::fprintf(stderr, "launch benchmark: %s is missing\n", qPrintable(program));
            return 1;
        }
    }

    // The sample services with a plan that started an hour ago.
    FakeServices services;
    if (!services.start() || !services.loadSampleRoutes()) {
        std::fprintf(stderr, "launch benchmark: cannot start the sample services\n");
        return 1;
    }
    SampleState sample;
    FakeRequest addPlanning;
    addPlanning.method = "POST";
    addPlanning.body = "plan_id=16&estimated_duration=16";
    sample.startPlan(addPlanning, QDateTime::currentDateTime().addSecs(-3600));
    sample.install(services);
    services.installEnvironment();

    // A returning user who has seen the first-use tips.
    QTemporaryDir home;
    QFile defaults(QDir(home.path()).filePath(QStringLiteral("userdefaults.ini")));
    if (!defaults.open(QIODevice::WriteOnly) || defaults.write("[General]\nUID=80012345\nisShowTip=1\n") < 0) {
        std::fprintf(stderr, "launch benchmark: cannot write the user defaults\n");
        return 1;
    }
    defaults.close();
    qputenv("NOMVARA_HOME", home.path().toUtf8());
    qputenv("NOMVARA_STARTUP_TRACE", "1");

    const int settleMs = 2000;
    QList<double> appClock, appWindow, appMb, bareShown, bareMb, clockRatio, memoryRatio;
    // Turn about, so a change in the machine's load touches both alike; the first pair warms the caches.
    for (int i = 0; i <= runs; ++i) {
        const Run bare = measure(bareProgram, "window-shown", settleMs);
        const Run window = measure(appProgram, "window-shown", 0);
        const Run app = measure(appProgram, "clock-shown", settleMs);
        if (i == 0)
            continue;
        bareShown << bare.shownMs;
        bareMb << bare.residentMb;
        appWindow << window.shownMs;
        appClock << app.shownMs;
        appMb << app.residentMb;
        if (bare.shownMs > 0 && app.shownMs > 0)
            clockRatio << app.shownMs / bare.shownMs;
        if (bare.residentMb > 0 && app.residentMb > 0)
            memoryRatio << app.residentMb / bare.residentMb;
    }

    const QByteArray platform = qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("xcb") : qgetenv("QT_QPA_PLATFORM");
    std::printf("launch and memory on %s, %d runs each (min / median):\n", platform.constData(), runs);
    std::printf("  bare window shown            %7.0f / %7.0f ms   resident %6.1f / %6.1f MB\n", minimum(bareShown),
                median(bareShown), minimum(bareMb), median(bareMb));
    std::printf("  app window shown             %7.0f / %7.0f ms\n", minimum(appWindow), median(appWindow));
    std::printf("  app home clock shown         %7.0f / %7.0f ms   resident %6.1f / %6.1f MB (tab screen)\n",
                minimum(appClock), median(appClock), minimum(appMb), median(appMb));
    const double launch = median(clockRatio);
    const double memory = median(memoryRatio);
    std::printf("  launch to clock / bare window: %5.2fx (goal <= 3.00)  %s\n", launch,
                launch > 0 && launch <= 3 ? "ok" : "over");
    std::printf("  tab screen memory / bare window: %5.2fx (goal <= 2.00)  %s\n", memory,
                memory > 0 && memory <= 2 ? "ok" : "over");
    return launch > 0 && memory > 0 ? 0 : 1;
}
