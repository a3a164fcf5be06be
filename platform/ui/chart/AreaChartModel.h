#pragma once
#include "platform/ui/Theme.h"

#include <QColor>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QVector>

// What an area-spline chart is asked to show.
struct AreaChartData
{
    QStringList categories; // x labels, one per point
    QVector<double> values; // one per category; missing values count as 0
    QVector<double> yTicks; // value-axis tick positions; empty: chosen from the data
    QString valueSuffix;    // shown after the value in the tooltip ("h", "kg")
    QColor lineColor = Theme::color(Theme::Colour::Brand);
};

// Geometry of the chart, free of pixels so it can be checked directly. Canvas coordinates: the
// plot spans x 0 .. plotWidth(); the visible window of viewport width starts at scrollX().
class AreaChartModel final
{
public:
    static constexpr double kMinCategoryWidth = 50.0;
    static constexpr double kMinZoom = 1.0;
    static constexpr double kMaxZoom = 6.0;
    static constexpr double kTopMargin = 14.0; // room above the highest tick
    static constexpr double kLabelBand = 26.0; // x labels under the plot
    // At most this many value ticks: a longer list is thinned, ends kept.
    static constexpr int kMaxTicks = 25;
    // Values and ticks are held within this magnitude, so every span stays a finite number.
    static constexpr double kMaxMagnitude = 1e300;

    void setData(const AreaChartData &data);
    const AreaChartData &data() const { return m_data; }

    // Size of the visible plot window (the part that scrolls; the y axis lives beside it).
    void setViewport(const QSizeF &size);
    QSizeF viewport() const { return m_viewport; }

    // Horizontal zoom, clamped to [kMinZoom, kMaxZoom]. Keeps the category under anchorX (a
    // viewport x) in place, which moves scrollX.
    void setZoom(double zoom, double anchorX = 0.0);
    double zoom() const { return m_zoom; }

    int count() const { return int(m_data.categories.size()); }
    // The width the points ask for: 50 per category.
    double minimumPlotWidth() const { return count() * kMinCategoryWidth; }
    // Never narrower than the viewport; grows with zoom.
    double plotWidth() const;
    double categoryWidth() const;

    double scrollX() const { return m_scrollX; }
    double maxScrollX() const;
    void setScrollX(double x); // clamped to [0, maxScrollX]
    // Charts open at their newest point.
    void scrollToEnd() { setScrollX(maxScrollX()); }

    // Value axis.
    QVector<double> ticks() const { return m_ticks; }
    double yMin() const { return m_yMin; }
    double yMax() const { return m_yMax; }
    double plotTop() const { return kTopMargin; }
    double plotBottom() const;
    double yForValue(double value) const;

    double xForIndex(int index) const; // centre of the category
    QVector<QPointF> points() const;
    // Nearest category to a canvas x; -1 without points.
    int indexAt(double canvasX) const;

    // First and last category index that touch [x0, x1] of the canvas (one extra each side so
    // the curve enters and leaves the window smoothly). Empty range gives first > last.
    std::pair<int, int> indexRange(double x0, double x1) const;

    // Smooth curve through the points (monotone cubic: no overshoot between points), and the
    // same curve closed down to the plot bottom.
    QPainterPath linePath(int first = 0, int last = -1) const;
    QPainterPath areaPath(int first = 0, int last = -1) const;

    // "12.5h": value with up to two decimals, then the suffix.
    QString tooltipText(int index) const;
    static QString formatNumber(double value);
    // A decimal number read from text, as the services send it; false for anything else.
    static bool parseNumber(const QString &text, double *value);

private:
    void recomputeAxis();
    void computeTangents();

    AreaChartData m_data;
    QSizeF m_viewport{300, 180};
    double m_zoom = 1.0;
    double m_scrollX = 0.0;
    QVector<double> m_ticks;
    QVector<double> m_tangents; // dy/dx in value units per category
    double m_yMin = 0.0;
    double m_yMax = 1.0;
};
