#pragma once

#include <QPoint>
#include <QPointF>

class QWidget;

// A widget that follows the finger (mouse) when a drag starts on it or on anything inside it:
// scroll views, pagers, wheel pickers, the navigation controller's edge swipe. Presses still reach the
// widgets under them; once the pointer has moved past a small distance the innermost target that
// accepts the direction takes the drag, and the pressed button is released without a click.
class DragTarget
{
public:
    virtual ~DragTarget() = default;

    // Asked at the press: claim the drag before any inner target (the edge swipe does). pos is in
    // the target widget's coordinates.
    virtual bool dragClaimsPress(const QPoint &pos)
    {
        Q_UNUSED(pos)
        return false;
    }
    // Asked once the pointer moved past the threshold; delta is the movement so far.
    virtual bool dragCanBegin(const QPoint &pressPos, const QPoint &delta) = 0;
    virtual void dragBegan(const QPoint &pressPos) { Q_UNUSED(pressPos) }
    // delta: total movement since the press.
    virtual void dragMoved(const QPoint &delta) = 0;
    // velocity in points per second.
    virtual void dragEnded(const QPoint &delta, const QPointF &velocity) = 0;

    // Installs the application-wide router (idempotent); targets call it from their constructor.
    static void installRouter();
    // The widget a target is (targets are QWidgets).
    virtual QWidget *dragWidget() = 0;
};
