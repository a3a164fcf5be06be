#pragma once

#include "platform/ui/Animation.h"

#include <QString>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <memory>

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

// A quick double tap where the user points: two clicks `gapMs` apart on real timers, each going to
// whatever the window has under the point at that moment. True once the second click was made.
inline bool doubleTapWindowAt(QWidget *window, const QPoint &at, int gapMs = 40)
{
    const auto click = [window, at] {
        if (QWidget *target = window->childAt(at))
            QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(window, at));
    };
    click();
    auto second = std::make_shared<bool>(false);
    QTimer::singleShot(gapMs, window, [click, second] {
        click();
        *second = true;
    });
    return QTest::qWaitFor([second] { return *second; }, 5000);
}

// The control's centre, double tapped as above.
inline bool doubleTapThroughWindow(QWidget *control, int gapMs = 40)
{
    return doubleTapWindowAt(control->window(), control->mapTo(control->window(), control->rect().center()), gapMs);
}

// Pages slide and sheets move as in the app while this lives (tests run with them off).
struct ScopedAnimations
{
    ScopedAnimations() { Animation::setEnabled(true); }
    ~ScopedAnimations() { Animation::setEnabled(false); }
    ScopedAnimations(const ScopedAnimations &) = delete;
    ScopedAnimations &operator=(const ScopedAnimations &) = delete;
};
