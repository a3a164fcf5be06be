#pragma once

#include <QObject>

class QWidget;

// While a page slides in or out (push, pop, modal presentation), the taps and keys meant for the
// window it moves in are not delivered. A double tap on something that opens a page would otherwise
// open it twice, or its second tap would land on the page that is coming in. A change that moves
// nothing (a new root screen, a sheet or overlay closing) holds input for a moment instead
// (settleMs), for the same reason: the second tap of a double tap would land on what came up.
// With animations off nothing is held.
namespace TransitionGuard {

// How long input is held after a change that does not slide.
constexpr int settleMs = 300;

// Holds input to the top-level window of `scope` until `transition` is released or destroyed.
void hold(QWidget *scope, QObject *transition);
void release(QObject *transition);
// Holds input to the window of `scope` for `ms` from now (animations on only).
void holdFor(QWidget *scope, int ms = settleMs);
// Whether input to the window of `widget` is being held now.
bool isHolding(const QWidget *widget);

} // namespace TransitionGuard
