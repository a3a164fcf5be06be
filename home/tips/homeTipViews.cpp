/*
 * Builds three first-use overlays by handing the base class a spotlight rectangle, a note and a
 * button title. Two rectangles repeat the home tab's layout offsets as plain numbers, so a layout
 * change must be mirrored here. Each button handler hides its overlay and schedules its deletion;
 * the first two then run their callback if one is set.
 */
#include "home/tips/homeTipOneView.h"
#include "home/tips/homeTipThreeView.h"
#include "home/tips/homeTipTwoView.h"

#include "platform/ui/ScreenMetrics.h"

#include <algorithm>

namespace {
// Spotlights in window coordinates of the home tab's layout.
// The ring with the start and end times under it: the note speaks of both.
QRectF ringSpot(const QRect &frame)
{
    const double top = ScreenMetrics::statusBarHeight() + 44;
    const double width = std::min(frame.width() - 32.0, 340.0);
    // The height 342 runs from the ring to the times; on a 390-wide frame the width is capped at
    // 340, leaving 25 each side.
    return {(frame.width() - width) / 2.0, top + 4, width, 14 + 250 + 18 + 50 + 10};
}
QRectF buttonSpot(const QRect &frame)
{
    const double top = ScreenMetrics::statusBarHeight() + 44 + 14 + 250 + 18 + 80;
    return {(frame.width() - 250) / 2.0, top - 10, 250, 68};
}
} // namespace

homeTipOneView::homeTipOneView(const QRect &frame, QWidget *parent)
    : HomeTipOverlay(frame, ringSpot(frame), QStringLiteral("圆环显示当前阶段的进度，\n时间每秒更新"),
                     QStringLiteral("下一步"), parent)
{
}

// deleteLater() waits for the event loop, so the callback member still exists when it is called.
void homeTipOneView::buttonClick()
{
    hide();
    deleteLater();
    if (oneTipViewBlcok)
        oneTipViewBlcok();
}

homeTipTwoView::homeTipTwoView(const QRect &frame, QWidget *parent)
    : HomeTipOverlay(frame, buttonSpot(frame), QStringLiteral("点这里在断食和进食之间切换"), QStringLiteral("我知道了"),
                     parent)
{
}

homeTipTwoView::homeTipTwoView(const QRect &frame, const QRectF &button, QWidget *parent)
    : HomeTipOverlay(frame, button.adjusted(-10, -10, 10, 10), QStringLiteral("点这里在断食和进食之间切换"),
                     QStringLiteral("我知道了"), parent)
{
}

void homeTipTwoView::buttonClick()
{
    hide();
    deleteLater();
    if (twoTipViewBlcok)
        twoTipViewBlcok();
}

// The spotlight starts 330 above the frame's bottom and is 230 high, so it ends 100 above it.
homeTipThreeView::homeTipThreeView(const QRect &frame, QWidget *parent)
    : HomeTipOverlay(frame, QRectF(15, frame.height() - 330, frame.width() - 30, 230),
                     QStringLiteral("这里记录饮水、体重和血糖阶段"), QStringLiteral("我知道了"), parent)
{
    m_hideenView = new QWidget(this);
    m_hideenView->hide();
}

void homeTipThreeView::buttonClick()
{
    hide();
    deleteLater();
}
