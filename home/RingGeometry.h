#pragma once

#include <QPointF>
#include <QRectF>

// Geometry of the ring clock in the coordinates of its 250 x 250 ring area: y grows downwards,
// angle 0 points right and angles grow clockwise; arcs start at the top.
struct RingGeometry final
{
    RingGeometry() = delete;

    static constexpr QPointF center() { return {125.0, 125.0}; }
    static constexpr double radius = 90.0;
    static constexpr double lineWidth = 14.0;
    static constexpr double knobSize = 24.0;
    static constexpr double startAngle = 4.71238898038469;      // 3π/2, the top
    static constexpr double trackEndAngle = 10.995574287564276; // 7π/2, a full circle
    static constexpr double minimumProgress = 0.0001;

    // Progress outside [0.0001, 1] is clamped; NaN gives the minimum.
    static double clampProgress(double progress);
    // End angle of the arc for a progress (clamped), p × 360 taken in single precision.
    static double endAngle(double progress);
    // Point of the circle at an angle.
    static QPointF pointAtAngle(double angle);
    // End point of the progress arc (where the knob sits).
    static QPointF pointAt(double progress) { return pointAtAngle(endAngle(progress)); }
    // Square the circle is drawn in.
    static QRectF circleRect();
};
