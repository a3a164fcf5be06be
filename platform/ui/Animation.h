#pragma once

#include <QByteArray>
#include <QEasingCurve>
#include <QRect>
#include <QVariant>
#include <functional>

class QObject;
class QWidget;
class QPropertyAnimation;

// Timed moves of widgets (the phone's view and layer animations) on QPropertyAnimation. Tests and the
// screen renderer switch animation off globally: every move then lands at once and its completion
// runs before the call returns.
namespace Animation {

bool enabled();
void setEnabled(bool on);

// Durations are in milliseconds. The completion runs once, when the move ends (also when switched off).
// The returned animation (null when switched off) belongs to the target and deletes itself.
QPropertyAnimation *animate(QObject *target, const QByteArray &property, const QVariant &end, int ms,
                            std::function<void()> done = {}, QEasingCurve curve = QEasingCurve::InOutQuad);
QPropertyAnimation *frame(QWidget *widget, const QRect &end, int ms, std::function<void()> done = {},
                          QEasingCurve curve = QEasingCurve::InOutQuad);
QPropertyAnimation *move(QWidget *widget, const QPoint &end, int ms, std::function<void()> done = {},
                         QEasingCurve curve = QEasingCurve::InOutQuad);
// Fades through a QGraphicsOpacityEffect on the widget (created when missing).
QPropertyAnimation *fade(QWidget *widget, qreal endOpacity, int ms, std::function<void()> done = {});
void setOpacity(QWidget *widget, qreal opacity);

} // namespace Animation
