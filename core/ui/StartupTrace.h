#pragma once

class QWidget;

// Start-up marks for the launch benchmark. With NOMVARA_STARTUP_TRACE=1 the program writes
// "nomvara-startup <label> <ms since main>" lines to stderr, the window's first paint as
// "window-shown"; without it every call returns at once.
namespace StartupTrace {

// First thing in main; install() once the application object exists.
void begin();
void install();
bool enabled();
void mark(const char *label);
// Marks `label` once `widget` has painted next (its contents reached the window).
void markNextPaint(QWidget *widget, const char *label);

} // namespace StartupTrace
