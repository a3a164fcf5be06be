/*
 * Turns hours into rectangles whose y grows downwards, so a later hour sits higher in the column.
 */
#include "home/HistogramGeometry.h"

#include <algorithm>

namespace {
QRectF barRect(int from, int to, double columnWidth, double height)
{
    const double top = height - to * HistogramGeometry::pointsPerHour;
    const double bottom = height - from * HistogramGeometry::pointsPerHour;
    return {(columnWidth - HistogramGeometry::barWidth) / 2.0, top, HistogramGeometry::barWidth, bottom - top};
}
} // namespace

QList<QRectF> HistogramGeometry::bars(int min, int max, double columnWidth, double height)
{
    min = std::clamp(min, 0, 24);
    max = std::clamp(max, 0, 24);
    if (min == max)
        return {};
    if (min < max)
        return {barRect(min, max, columnWidth, height)};
    // For 20 to 12 in a 165 point column this gives 20..24 (top 0, height 27.5) and 0..12 (top
    // 82.5, height 82.5). A window starting at 24 or ending at 0 gives one bar, not an extra one
    // without height.
    QList<QRectF> result;
    if (min < 24)
        result.append(barRect(min, 24, columnWidth, height));
    if (max > 0)
        result.append(barRect(0, max, columnWidth, height));
    return result;
}

QRectF HistogramGeometry::marker(int hours, double minutes, double columnWidth, double height)
{
    const double hour = std::clamp(hours + minutes / 60.0, 0.0, 24.0);
    // At 24 hours the bottom is at the column's top, so the marker stands wholly above the column.
    const double bottom = height - hour * pointsPerHour;
    return {(columnWidth - markerWidth) / 2.0, bottom - markerHeight, markerWidth, markerHeight};
}
