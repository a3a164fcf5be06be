// Start-up and resident memory of the app beside a bare Qt window, each run in a process of its
// own on the display in use (scripts/bench runs it under xvfb-run when there is none):
//   nomvara-bench --launch [runs]
// The app starts as a returning user whose plan is running, the sample services answering at
// once; it is timed from process start to the home tab's clock showing a counted time, the bare
// window to its first paint. Memory is read once each has settled. The app's own marks
// (NOMVARA_STARTUP_TRACE) are printed too, to show where the time between main() and the clock goes.
#include "fakes/FakeService.h"
#include "fakes/SampleState.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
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
    QList<QPair<QByteArray, double>> marks; // the program's own marks: label, ms since its main()
};

// "nomvara-startup <label> <ms>" → (label, ms) into `run`.
void noteMark(Run &run, const QByteArray &line)
{
    const QList<QByteArray> words = line.split(' ');
    if (words.size() == 3 && words.at(0) == "nomvara-startup")
        run.marks.append({words.at(1), words.at(2).toDouble()});
}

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
            noteMark(run, line);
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
            pending += process.readAllStandardError();
            qsizetype end;
            while ((end = pending.indexOf('\n')) >= 0) {
                noteMark(run, pending.left(end));
                pending.remove(0, end + 1);
            }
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

    // A returning user who has seen the first-use tips, and whose plan started an hour ago. The
    // sample services keep each user's state apart (by the `uid` header), so the running plan is
    // put into their state file under the user's identifier.
    QTemporaryDir home;
    const QByteArray uid = "80012345";
    QFile defaults(QDir(home.path()).filePath(QStringLiteral("userdefaults.ini")));
    if (!defaults.open(QIODevice::WriteOnly) || defaults.write("[General]\nUID=" + uid + "\nisShowTip=1\n") < 0) {
        std::fprintf(stderr, "launch benchmark: cannot write the user defaults\n");
        return 1;
    }
    defaults.close();
    const QString stateFile = QDir(home.path()).filePath(QStringLiteral("sample-state.json"));
    const QJsonObject user{{"running", true},
                           {"planId", "16"},
                           {"phase", "1"},
                           {"phaseStart", QDateTime::currentDateTime().addSecs(-3600).toString(Qt::ISODate)},
                           {"fastingHours", 16}};
    QFile state(stateFile);
    if (!state.open(QIODevice::WriteOnly) ||
        state.write(QJsonDocument(QJsonObject{{"users", QJsonObject{{QString::fromLatin1(uid), user}}}}).toJson()) <
            0) {
        std::fprintf(stderr, "launch benchmark: cannot write the sample state\n");
        return 1;
    }
    state.close();

    FakeServices services;
    SampleState sample;
    if (!services.start() || !services.loadSampleRoutes() || !sample.setStateFile(stateFile)) {
        std::fprintf(stderr, "launch benchmark: cannot start the sample services\n");
        return 1;
    }
    sample.install(services);
    services.installEnvironment();

    qputenv("NOMVARA_HOME", home.path().toUtf8());
    qputenv("NOMVARA_STARTUP_TRACE", "1");

    const int settleMs = 2000;
    QList<double> appClock, appWindow, appMb, bareShown, bareMb, clockRatio, memoryRatio;
    QList<QByteArray> markOrder; // as the first run met them
    QHash<QByteArray, QList<double>> marks;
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
        for (const auto &[label, ms] : app.marks) {
            if (!marks.contains(label))
                markOrder << label;
            marks[label] << ms;
        }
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
    // Where the time goes: each mark of the app's run to its clock, in ms since its main().
    std::printf("  app marks, ms since main (min / median):\n");
    for (const QByteArray &label : std::as_const(markOrder))
        std::printf("    %-26s %7.0f / %7.0f\n", label.constData(), minimum(marks.value(label)),
                    median(marks.value(label)));
    return launch > 0 && memory > 0 ? 0 : 1;
}
