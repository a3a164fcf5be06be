#pragma once

#include <QString>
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

// A tap where the user points: the click goes to whatever the window has under the point.
inline void tapWindowAt(QWidget *window, const QPoint &at)
{
    QWidget *target = window->childAt(at);
    QVERIFY2(target, "nothing under the tap");
    QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(window, at));
}

// Taps the control the way a user does, at its centre through the window; nothing may cover it.
inline void tapThroughWindow(QWidget *control)
{
    const QPoint centre = control->rect().center();
    QVERIFY2(receivesTapAt(control, centre),
             qPrintable(QStringLiteral("%1 is covered").arg(control->accessibleName())));
    tapWindowAt(control->window(), control->mapTo(control->window(), centre));
}
