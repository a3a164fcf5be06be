/*
 * Writes timing marks to stderr, measured from begin(). The calls have an order: begin() reads the
 * environment and starts the clock, then install() needs the application object to watch for the
 * first widget paint. Paints are caught by one-shot event filters that remove themselves after
 * reporting.
 */
#include "core/ui/StartupTrace.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <cstdio>

namespace {

bool g_enabled = false;
QElapsedTimer g_sinceMain;

// Marks after the paint in hand has finished, so the mark follows the flush to the window.
void markAfterPaint(const char *label)
{
    // An event filter runs before the widget handles its paint, so the mark waits for a zero
    // timer, which fires once control is back in the event loop. The pointer is kept until then:
    // pass a string literal.
    QTimer::singleShot(0, qApp, [label] { StartupTrace::mark(label); });
}

class PaintWatcher final : public QObject
{
public:
    PaintWatcher(QObject *parent, const char *label) : QObject(parent), m_label(label) {}

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            markAfterPaint(m_label);
            watched->removeEventFilter(this);
            // Deleted later because this object's own filter is still running.
            deleteLater();
        }
        // False lets the event go on to the widget, which still has to paint.
        return false;
    }

private:
    const char *m_label;
};

// The first paint of any window.
class FirstPaint final : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // A filter on the application sees events of other kinds of object too, so the type is
        // tested.
        if (event->type() == QEvent::Paint && watched->isWidgetType()) {
            markAfterPaint("window-shown");
            qApp->removeEventFilter(this);
            deleteLater();
        }
        return false;
    }
};

} // namespace

void StartupTrace::begin()
{
    g_enabled = qEnvironmentVariableIntValue("NOMVARA_STARTUP_TRACE") == 1;
    if (g_enabled)
        g_sinceMain.start();
}

void StartupTrace::install()
{
    if (!g_enabled || !qApp)
        return;
    mark("application");
    qApp->installEventFilter(new FirstPaint(qApp));
}

bool StartupTrace::enabled()
{
    return g_enabled;
}

void StartupTrace::mark(const char *label)
{
    if (!g_enabled)
        return;
    std::fprintf(stderr, "nomvara-startup %s %lld\n", label, static_cast<long long>(g_sinceMain.elapsed()));
    std::fflush(stderr);
}

void StartupTrace::markNextPaint(QWidget *widget, const char *label)
{
    if (!g_enabled || !widget)
        return;
    widget->installEventFilter(new PaintWatcher(widget, label));
    // Requests a paint, so the mark does not wait for some other change; a hidden widget paints
    // once it is shown.
    widget->update();
}
