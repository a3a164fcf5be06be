// nomvara-screens: renders every registered shot (or those whose name contains a filter argument)
// to PNG files for looking at the screens without a phone.
//   nomvara-screens [--out DIR] [filter...]
#include "Shots.h"

#include "platform/ui/Animation.h"
#include "platform/ui/Window.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QPixmap>
#include <QThread>
#include <cstdio>

// Collects shots as static ShotRegistrar objects are constructed, then main runs them one after
// another in name order. Each chosen shot gets a new window and a Context, through which it
// processes events while it sets up its screen; main then grabs the window, saves the picture and
// destroys the window before the next shot. A failed save is counted and the run goes on, with an
// exit code of 1 at the end.
QList<Shot> &registeredShots()
{
    // Built at the first call, so registrars in other source files can append during static
    // initialisation, whatever order those files are initialised in.
    static QList<Shot> shots;
    return shots;
}

ShotRegistrar::ShotRegistrar(const QString &name, ShotFunction function)
{
    registeredShots().append(Shot{name, std::move(function)});
}

namespace {

class Context final : public ShotContext
{
public:
    explicit Context(Window &w) : m_window(w) {}
    Window &window() override { return m_window; }

    bool waitUntil(const std::function<bool()> &predicate, int timeoutMs) override
    {
        QDeadlineTimer deadline(timeoutMs);
        // The predicate is asked before the clock, so one that already holds succeeds even with a
        // timeout of 0.
        while (!predicate()) {
            if (deadline.hasExpired())
                return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QThread::msleep(2);
        }
        return true;
    }

    void settle(int ms) override
    {
        QElapsedTimer t;
        t.start();
        // Runs at least one round: settle(0) still delivers pending events and deferred deletes.
        do {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        } while (t.elapsed() < ms);
    }

private:
    Window &m_window;
};

} // namespace

int main(int argc, char **argv)
{
    // Shots are written at twice the logical size, like a phone's screen.
    if (qEnvironmentVariableIsEmpty("QT_SCALE_FACTOR"))
        qputenv("QT_SCALE_FACTOR", "2");
    // Both variables must be set before the QApplication is constructed, which reads them. Values
    // already in the environment win.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("nomvara-screens"));
    Animation::setEnabled(false);

    QString outDir = QCoreApplication::applicationDirPath() + QStringLiteral("/screens");
    QStringList filters;
    const QStringList args = app.arguments().mid(1);
    for (int i = 0; i < args.size(); ++i) {
        if (args.at(i) == QLatin1String("--out") && i + 1 < args.size())
            outDir = args.at(++i);
        else if (args.at(i) == QLatin1String("--list")) {
            for (const Shot &s : registeredShots())
                std::printf("%s\n", qPrintable(s.name));
            return 0;
        } else
            filters << args.at(i);
    }
    QDir().mkpath(outDir);

    // Sorts a copy, so the registry keeps its order.
    QList<Shot> shots = registeredShots();
    std::sort(shots.begin(), shots.end(), [](const Shot &a, const Shot &b) { return a.name < b.name; });
    int written = 0;
    int failed = 0;
    for (const Shot &shot : std::as_const(shots)) {
        if (!filters.isEmpty()) {
            bool match = false;
            for (const QString &f : std::as_const(filters))
                match = match || shot.name.contains(f, Qt::CaseInsensitive);
            if (!match)
                continue;
        }
        auto *window = new Window;
        window->makeKeyAndVisible();
        Context ctx(*window);
        ctx.settle(20);
        shot.function(ctx);
        ctx.settle(30);
        const QPixmap pm = window->grab();
        const QString file = outDir + QLatin1Char('/') + shot.name + QStringLiteral(".png");
        if (pm.isNull() || !pm.save(file)) {
            std::fprintf(stderr, "failed: %s\n", qPrintable(shot.name));
            ++failed;
        } else {
            std::printf("%s\n", qPrintable(file));
            ++written;
        }
        window->close();
        delete window;
        // Clears what the closed window left behind before the next shot. The context's window
        // reference is dangling by now, but settle does not touch it.
        ctx.settle(0);
    }
    std::printf("%d shot(s) written to %s\n", written, qPrintable(outDir));
    return failed == 0 ? 0 : 1;
}
