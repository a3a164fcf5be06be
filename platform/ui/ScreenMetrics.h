#pragma once

#include <QSize>

// One source of the logical screen: width, height, status-bar height and bottom inset, in points
// (1 point == 1 device-independent pixel). Default 375 x 667; NOMVARA_SCREEN=375x812 selects a
// tall screen (status bar 44, bottom inset 34).
namespace ScreenMetrics {

int width();
int height();
QSize size();
int statusBarHeight();
int bottomInset();
constexpr int navigationBarHeight()
{
    return 44;
}
constexpr int tabBarHeight()
{
    return 49;
}
// Status bar plus navigation bar.
int topBarHeight();
// Tab bar plus the bottom inset.
int bottomBarHeight();

// Tests and the screen renderer: replace the screen size (an empty size returns to the environment's).
void setScreenSize(QSize size);

} // namespace ScreenMetrics
