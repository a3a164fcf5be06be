#pragma once

#include <QList>
#include <QRectF>

// Bars and the "now" marker of the weekly histogram, in the coordinates of one day column.
// The column is 165 points tall for 24 hours (6.875 points an hour), hour 0 at its bottom.
struct HistogramGeometry final
{
    HistogramGeometry() = delete;

    static constexpr double columnHeight = 165.0;
    static constexpr double pointsPerHour = 6.875;
    static constexpr double barWidth = 6.0;
    static constexpr double markerWidth = 15.0;
    static constexpr double markerHeight = 18.0;

    // The fasting window from hour min to hour max (clamped to 0..24). A window with min > max
    // runs across midnight and gives two bars (min..24 and 0..max); min == max gives none.
    static QList<QRectF> bars(int min, int max, double columnWidth, double height = columnHeight);
    // The marker for a time of day: its bottom sits at that hour.
    static QRectF marker(int hours, double minutes, double columnWidth, double height = columnHeight);
};
