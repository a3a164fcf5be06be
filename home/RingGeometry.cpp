/*
 * Turns a progress value into an arc angle and a point on the ring's circle.
 */
#include "home/RingGeometry.h"

#include <cmath>
#include <numbers>

double RingGeometry::clampProgress(double progress)
{
    // NaN compares false with any number, so without its own test it would slip past both limits.
    if (std::isnan(progress) || progress < minimumProgress)
        return minimumProgress;
    return progress > 1.0 ? 1.0 : progress;
}

double RingGeometry::endAngle(double progress)
{
    // A progress of 0.25 gives 90 degrees, a quarter turn clockwise from the top.
    const float degrees = static_cast<float>(clampProgress(progress)) * 360.0f;
    return static_cast<double>(degrees) * std::numbers::pi / 180.0 + startAngle;
}

QPointF RingGeometry::pointAtAngle(double angle)
{
    return {center().x() + radius * std::cos(angle), center().y() + radius * std::sin(angle)};
}

QRectF RingGeometry::circleRect()
{
    return {center().x() - radius, center().y() - radius, 2 * radius, 2 * radius};
}
