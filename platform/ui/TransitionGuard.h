#pragma once

#include <QObject>

class QWidget;

// While a page slides in or out (push, pop, modal presentation), the taps and keys meant for the
// window it moves in are not delivered. A double tap on something that opens a page would otherwise
// open it twice, or its second tap would land on the page that is coming in. Pages moved without
// a slide (animations off) hold nothing.
namespace TransitionGuard {

// Holds input to the top-level window of `scope` until `transition` is released or destroyed.
void hold(QWidget *scope, QObject *transition);
void release(QObject *transition);
// Whether input to the window of `widget` is being held now.
bool isHolding(const QWidget *widget);

} // namespace TransitionGuard
