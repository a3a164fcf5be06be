#include "platform/ui/TransitionGuard.h"

#include <QApplication>
#include <QEvent>
#include <QList>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include "platform/ui/Animation.h"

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
        if (!watched->isWidgetType())
            return false;
        switch (event->type()) {
        case QEvent::MouseButtonRelease: {
            // The release of a held press is held too, also once the slide has ended: a label's
            // link fires on release when the press before it was on the same link, so a release
            // let through would repeat the first tap.
            const auto button = static_cast<QMouseEvent *>(event)->button();
            if (!(heldButtons & button))
                return false;
            heldButtons &= ~button;
            return true;
        }
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            if (!holdsWindow(static_cast<QWidget *>(watched)->window()))
                return false;
            heldButtons |= static_cast<QMouseEvent *>(event)->button();
            return true;
        case QEvent::KeyPress:
        case QEvent::TouchBegin:
        case QEvent::Shortcut:
        case QEvent::ShortcutOverride:
            return holdsWindow(static_cast<QWidget *>(watched)->window());
        default:
            return false;
        }
    }

private:
    Qt::MouseButtons heldButtons;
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
    // The filter stays: the release of a press held during the slide may come after it has ended.
}

void holdFor(QWidget *scope, int ms)
{
    if (!scope || ms <= 0 || !Animation::enabled())
        return;
    // The timer is the hold: it ends when the timer goes. It belongs to the window, so a window
    // that goes first takes it along.
    auto *timer = new QTimer(scope->window());
    timer->setSingleShot(true);
    QObject::connect(timer, &QTimer::timeout, timer, [timer] {
        release(timer);
        timer->deleteLater();
    });
    hold(scope, timer);
    timer->start(ms);
}

bool isHolding(const QWidget *widget)
{
    return widget && holder().holdsWindow(widget->window());
}

} // namespace TransitionGuard
