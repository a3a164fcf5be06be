#pragma once

#include <QPen>

class QWidget;

// Focus frames are for people who move with the keyboard: a widget shows one only when it has focus
// that came from Tab, Backtab or a shortcut, or that code gave it while the keyboard was the last
// thing used. A mouse tap or a focus set by a screen after a tap shows none.
namespace FocusFrame {
// Starts watching focus changes and input (once per process; every kit widget calls it).
void install();
// Whether the widget has focus and should draw its frame.
bool shows(const QWidget *widget);
// The dotted line a frame is drawn with: the brand colour, half covering by default.
QPen pen(int alpha = 140);
} // namespace FocusFrame
