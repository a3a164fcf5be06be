#pragma once

#include "core/AppNavigator.h"
#include "core/ui/HUDView.h"
#include "core/JXNetworkingRequestManager.h"
#include "core/JXRequestFeedback.h"
#include "core/UserDefaults.h"
#include "platform/ui/Window.h"
#include "tests/support/FakeService.h"
#include "tests/support/RecordingFeedback.h"
#include "tests/support/RecordingNavigator.h"

#include <QStringList>
#include <QTest>
#include <QWidget>

// The widget a finger at this point of the control would touch: the control itself (or one of
// its children) unless something else lies on top.
inline bool receivesTapAt(QWidget *control, const QPoint &point)
{
    QWidget *window = control->window();
    QWidget *target = window->childAt(control->mapTo(window, point));
    return target && (target == control || control->isAncestorOf(target));
}

// Taps the control the way a user does: the click goes to whatever the window has at its centre.
inline void tapThroughWindow(QWidget *control)
{
    QWidget *window = control->window();
    const QPoint at = control->mapTo(window, control->rect().center());
    QWidget *target = window->childAt(at);
    QVERIFY2(target, "nothing under the tap");
    QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(window, at));
}

inline void clearPlanDefaults()
{
    UserDefaults &defaults = UserDefaults::standardUserDefaults();
    defaults.removeObjectForKey(QStringLiteral("ISSUREQ"));
    defaults.removeObjectForKey(QStringLiteral("ISSHOWTIPIMAGE"));
}
