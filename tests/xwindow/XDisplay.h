#pragma once

#include <QApplication>
#include <QRect>
#include <QString>
#include <QTest>

#include <cstdio>

class QWidget;

// What the X server itself says about windows, and input sent through it as a user's would be:
// the tests of this folder judge what the user sees, not what Qt believes. Needs the xcb platform.
namespace XDisplay {

// Whether this program talks to an X server (the xcb platform).
bool available();

struct Place
{
    bool viewable = false; // mapped, and all its ancestors too
    QRect rect;            // in root (screen) coordinates
    bool exists = false;
};

// The window as the server has it now (after everything this program asked so far).
Place place(quint64 window);

// Where a widget is on the screen, from its top-level window's place on the server.
QRect globalRect(const QWidget *widget);

// Moves the real pointer (the server's) to a point of the screen.
void movePointer(const QPoint &global);
// Presses and releases a key as a keyboard would, with Alt held when asked. `keysym` is an X keysym
// (0xff1b Escape, 0xff51 Left).
void typeKey(unsigned keysym, bool alt = false);

QString describe(const Place &place);

// The main of a real-window test. Without an X server there is nothing to judge: the program says
// it skipped (CTest's skip code), unless the X tier asked for it.
template <typename Test> int runTest(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        std::fprintf(stderr, "no X display: the real-window tests are skipped\n");
        return qEnvironmentVariableIsSet("NOMVARA_X_TIER") ? 1 : 77;
    }
    QApplication app(argc, argv);
    Test test;
    return QTest::qExec(&test, argc, argv);
}

} // namespace XDisplay
