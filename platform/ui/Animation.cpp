/*
 * Runs property animations on widgets, with a process-wide switch that makes each change land at
 * once. frame(), move() and fade() all go through animate(), which either starts a self-deleting
 * animation or sets the end value and calls the completion directly. Opacity lives in a graphics
 * effect attached to the widget on demand, so fade() animates that effect and not the widget.
 */
#include "platform/ui/Animation.h"

#include <QGraphicsOpacityEffect>
#include <QPointer>
#include <QPropertyAnimation>
#include <QWidget>

namespace {

bool initialEnabled()
{
    // Test programs run with NOMVARA_TESTING=1: no animations unless a test turns them on.
    return qEnvironmentVariableIntValue("NOMVARA_TESTING") == 0;
}

bool g_enabled = initialEnabled();

QGraphicsOpacityEffect *opacityEffect(QWidget *widget)
{
    auto *effect = qobject_cast<QGraphicsOpacityEffect *>(widget->graphicsEffect());
    if (!effect) {
        // A widget holds one graphics effect, so setting this one deletes an effect of another
        // kind. The opacity is set explicitly because Qt's default for a new effect is 0.7, which
        // would make the widget jump.
        effect = new QGraphicsOpacityEffect(widget);
        effect->setOpacity(1.0);
        widget->setGraphicsEffect(effect);
    }
    return effect;
}

} // namespace

namespace Animation {

bool enabled()
{
    return g_enabled;
}

void setEnabled(bool on)
{
    g_enabled = on;
}

QPropertyAnimation *animate(QObject *target, const QByteArray &property, const QVariant &end, int ms,
                            std::function<void()> done, QEasingCurve curve)
{
    // A null target also means that the completion is not called.
    if (!target)
        return nullptr;
    if (!g_enabled || ms <= 0) {
        target->setProperty(property.constData(), end);
        if (done)
            done();
        return nullptr;
    }
    // No start value is set, so the move begins at the property's current value. As the target's
    // child, the animation dies with it.
    auto *anim = new QPropertyAnimation(target, property, target);
    anim->setDuration(ms);
    anim->setEndValue(end);
    anim->setEasingCurve(curve);
    // The target is the connection's context, so the completion does not run once the target is
    // destroyed.
    if (done)
        QObject::connect(anim, &QPropertyAnimation::finished, target, std::move(done));
    anim->start(QAbstractAnimation::DeleteWhenStopped);
    return anim;
}

QPropertyAnimation *frame(QWidget *widget, const QRect &end, int ms, std::function<void()> done, QEasingCurve curve)
{
    return animate(widget, "geometry", end, ms, std::move(done), curve);
}

QPropertyAnimation *move(QWidget *widget, const QPoint &end, int ms, std::function<void()> done, QEasingCurve curve)
{
    return animate(widget, "pos", end, ms, std::move(done), curve);
}

QPropertyAnimation *fade(QWidget *widget, qreal endOpacity, int ms, std::function<void()> done)
{
    // Checked here because opacityEffect() dereferences the widget before animate() can test its
    // target.
    if (!widget)
        return nullptr;
    return animate(opacityEffect(widget), "opacity", endOpacity, ms, std::move(done), QEasingCurve::Linear);
}

void setOpacity(QWidget *widget, qreal opacity)
{
    if (!widget)
        return;
    // A widget without an effect is already opaque, so none is created for it.
    if (opacity >= 1.0 && !widget->graphicsEffect())
        return;
    opacityEffect(widget)->setOpacity(opacity);
}

} // namespace Animation
