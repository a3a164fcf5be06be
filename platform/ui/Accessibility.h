#pragma once

class QWidget;
class QString;

// Accessible interfaces of the kit's painted controls (wheel pickers, table rows) and a way for a
// screen to announce a short message to a screen reader.
namespace Accessibility {
// Registers the interfaces (once per process; the controls call it when made).
void install();
// Tells a screen reader that the widget appeared as an alert (toasts).
void announce(QWidget *widget);
// The texts of the visible labels inside a widget, in reading order (top to bottom, left to right),
// joined by spaces: what a compound control shows.
QString visibleText(const QWidget *widget);
} // namespace Accessibility
