#include "platform/ui/TransitionGuard.h"

#include <QApplication>
#include <QEvent>
#include <QList>
#include <QPointer>
#include <QWidget>

namespace {

struct Hold
{
    QPointer<QWidget> window;
    QPointer<QObject> transition;
};

class InputHolder final : public QObject
{
public:
    QList<Hold> holds;

    void prune()
    {
        holds.removeIf([](const Hold &h) { return !h.window || !h.transition; });
    }

    bool holdsWindow(const QWidget *window)
    {
        prune();
        for (const Hold &h : std::as_const(holds)) {
            if (h.window == window)
                return true;
        }
        return false;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyPress:
        case QEvent::TouchBegin:
        case QEvent::Shortcut:
        case QEvent::ShortcutOverride:
            break;
        default:
            return false;
        }
        if (!watched->isWidgetType())
            return false;
        // The release of a held press still arrives, but the control under it was never pressed,
        // so it does not count as a tap.
        return holdsWindow(static_cast<QWidget *>(watched)->window());
    }
};

InputHolder &holder()
{
    static auto *instance = new InputHolder;
    return *instance;
}

} // namespace

namespace TransitionGuard {

void hold(QWidget *scope, QObject *transition)
{
    if (!scope || !transition || !qApp)
        return;
    InputHolder &h = holder();
    h.prune();
    h.holds.append({scope->window(), transition});
    // Installed again so it runs before every other filter (the edge drag, the back button).
    qApp->removeEventFilter(&h);
    qApp->installEventFilter(&h);
}

void release(QObject *transition)
{
    InputHolder &h = holder();
    h.holds.removeIf([transition](const Hold &hold) { return hold.transition == transition; });
    h.prune();
    if (h.holds.isEmpty() && qApp)
        qApp->removeEventFilter(&h);
}

bool isHolding(const QWidget *widget)
{
    return widget && holder().holdsWindow(widget->window());
}

} // namespace TransitionGuard
