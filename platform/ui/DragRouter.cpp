/*
 * Turns left-button mouse input anywhere in the application into drag callbacks on DragTarget
 * widgets, through an event filter on qApp. A press records the DragTarget ancestors of the
 * pressed widget, moves past a threshold pick one that agrees to begin, and the release ends its
 * drag with distance and velocity. Until a target is chosen, events pass through untouched, so
 * plain clicks work as usual; from then on moves and the release are swallowed. One set of members
 * describes the current press, and reset() clears it between presses.
 */
#include "platform/ui/DragTarget.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>

namespace {

// Routes mouse drags to the DragTarget ancestors of the pressed widget (see DragTarget).
class DragRouter final : public QObject
{
public:
    explicit DragRouter(QObject *parent) : QObject(parent) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            return onPress(watched, static_cast<QMouseEvent *>(event));
        case QEvent::MouseMove:
            return onMove(static_cast<QMouseEvent *>(event));
        case QEvent::MouseButtonRelease:
            return onRelease(static_cast<QMouseEvent *>(event));
        default:
            return false;
        }
    }

private:
    // In pixels of horizontal plus vertical travel: a move by (5, 3) adds up to 8 and can start a
    // drag, (4, 3) cannot.
    static constexpr int threshold = 8;

    struct Candidate
    {
        // Target and widget are the same object seen through two types. Only the widget pointer
        // turns null on deletion, so it must be tested before the target is called.
        QPointer<QWidget> widget;
        DragTarget *target;
    };

    bool onPress(QObject *watched, QMouseEvent *event)
    {
        auto *widget = qobject_cast<QWidget *>(watched);
        if (!widget || event->button() != Qt::LeftButton)
            return false;
        // A press is delivered to the innermost widget first; only the first delivery starts tracking.
        if (m_tracking && m_pressSerial == event->timestamp() && m_pressGlobal == event->globalPosition().toPoint())
            return false;
        reset();
        // Collects innermost first and stops at the window, so a dialog's drag does not reach the
        // widgets behind it.
        for (QWidget *w = widget; w; w = w->parentWidget()) {
            if (auto *target = dynamic_cast<DragTarget *>(w))
                m_candidates.push_back({w, target});
            if (w->isWindow())
                break;
        }
        if (m_candidates.isEmpty())
            return false;
        m_tracking = true;
        m_pressed = widget;
        m_pressSerial = event->timestamp();
        m_pressGlobal = event->globalPosition().toPoint();
        m_lastGlobal = m_pressGlobal;
        m_clock.start();
        m_lastMs = 0;
        // Outermost first: a claiming target (edge swipe) wins over inner ones.
        for (auto it = m_candidates.crbegin(); it != m_candidates.crend(); ++it) {
            // A claim gives only the first chance: the target must still accept in dragCanBegin()
            // once the direction is known.
            if (it->widget && it->target->dragClaimsPress(it->widget->mapFromGlobal(m_pressGlobal))) {
                m_claimed = *it;
                m_hasClaim = true;
                break;
            }
        }
        return false;
    }

    bool onMove(QMouseEvent *event)
    {
        if (!m_tracking || !(event->buttons() & Qt::LeftButton))
            return false;
        const QPoint global = event->globalPosition().toPoint();
        const QPoint delta = global - m_pressGlobal;
        // Sampled before the threshold test too, so the velocity covers the start of the movement.
        trackVelocity(global);
        if (!m_isActive) {
            if (delta.manhattanLength() < threshold)
                return false;
            Candidate chosen{nullptr, nullptr};
            if (m_hasClaim) {
                if (m_claimed.widget &&
                    m_claimed.target->dragCanBegin(m_claimed.widget->mapFromGlobal(m_pressGlobal), delta))
                    chosen = m_claimed;
            }
            if (!chosen.widget) {
                // With no claim, or a claim that was refused, the innermost target willing to take
                // this direction gets the drag.
                for (const Candidate &c : std::as_const(m_candidates)) {
                    if (c.widget && c.target->dragCanBegin(c.widget->mapFromGlobal(m_pressGlobal), delta)) {
                        chosen = c;
                        break;
                    }
                }
            }
            if (!chosen.widget) {
                // Nobody wants the drag, so the rest of this press is left to the widgets and no
                // target is asked again.
                m_tracking = false;
                return false;
            }
            m_active = chosen;
            m_isActive = true;
            // The pressed control must not click when the finger lifts after a drag.
            if (auto *button = qobject_cast<QAbstractButton *>(m_pressed.data()))
                button->setDown(false);
            m_active.target->dragBegan(m_active.widget->mapFromGlobal(m_pressGlobal));
        }
        // The target widget may have been deleted during the drag, even by its own dragBegan().
        if (!m_isActive || !m_active.widget) {
            reset();
            return false;
        }
        // The delta is the total distance from the press, not the step since the last move. The
        // move that starts a drag also gets here, straight after dragBegan().
        m_active.target->dragMoved(delta);
        return true;
    }

    bool onRelease(QMouseEvent *event)
    {
        if (!m_tracking || event->button() != Qt::LeftButton)
            return false;
        // Stays true when the target has gone, so the release that ends a drag is still kept from
        // the pressed widget.
        const bool consumed = m_isActive;
        if (m_isActive && m_active.widget) {
            const QPoint global = event->globalPosition().toPoint();
            // The release is a sample as well: a pause before lifting gives a long interval and so
            // lowers the velocity.
            trackVelocity(global);
            m_active.target->dragEnded(global - m_pressGlobal, m_velocity);
        }
        reset();
        return consumed;
    }

    void trackVelocity(const QPoint &global)
    {
        const qint64 now = m_clock.isValid() ? m_clock.elapsed() : 0;
        const qint64 dt = now - m_lastMs;
        if (dt > 0) {
            // Pixels per second: 12 pixels in 16 ms make 750. Starting from zero the smoothed
            // value is 525, and after a second equal sample 682.5. Samples within the same
            // millisecond are skipped to avoid dividing by zero.
            const QPointF v = QPointF(global - m_lastGlobal) * (1000.0 / double(dt));
            // Smooth a little so one jittery sample does not decide a page turn.
            m_velocity = m_velocity * 0.3 + v * 0.7;
        }
        m_lastGlobal = global;
        m_lastMs = now;
    }

    void reset()
    {
        m_tracking = false;
        m_isActive = false;
        m_hasClaim = false;
        m_active = {nullptr, nullptr};
        m_claimed = {nullptr, nullptr};
        m_candidates.clear();
        m_pressed = nullptr;
        m_velocity = {};
    }

    QList<Candidate> m_candidates;
    Candidate m_active{nullptr, nullptr};
    Candidate m_claimed{nullptr, nullptr};
    bool m_tracking = false;
    bool m_isActive = false;
    bool m_hasClaim = false;
    QPointer<QWidget> m_pressed;
    quint64 m_pressSerial = 0;
    QPoint m_pressGlobal;
    QPoint m_lastGlobal;
    QElapsedTimer m_clock;
    qint64 m_lastMs = 0;
    QPointF m_velocity;
};

} // namespace

void DragTarget::installRouter()
{
    // The router belongs to qApp, and the QPointer turns null when the application is destroyed,
    // so a later application gets a new router. Repeated calls do nothing; a second filter would
    // deliver each drag twice. A call before qApp exists has no effect and can be repeated later.
    static QPointer<DragRouter> router;
    if (router || !qApp)
        return;
    router = new DragRouter(qApp);
    qApp->installEventFilter(router);
}
