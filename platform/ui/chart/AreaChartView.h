#pragma once

#include "platform/ui/chart/AreaChartModel.h"

#include <QWidget>

class QPainter;

// An area-spline chart: a smooth line over a gradient fill, value ticks in a fixed column on the
// left, category labels under the plot. Each category gets at least 50 points; wider data scrolls
// sideways (drag or horizontal wheel) and opens at its newest point. Ctrl+wheel or a pinch zooms
// along x. Hover, tap or the arrow keys show a tooltip with the value and its suffix.
class AreaChartView final : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kAxisWidth = 34;

    explicit AreaChartView(QWidget *parent = nullptr);

    // Replaces what is shown: zoom back to 1, scrolled to the right end, no tooltip.
    void setData(const AreaChartData &data);
    const AreaChartModel &model() const { return m_model; }

    int selectedIndex() const { return m_selected; }
    void setSelectedIndex(int index);

    void setZoom(double zoom, double anchorX);
    void setScrollX(double x);

    // Paints the whole chart; used by paintEvent and by benchmarks.
    void paint(QPainter &painter);

signals:
    void selectedIndexChanged(int index);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool event(QEvent *event) override;

private:
    void syncViewport();
    int indexAtWidgetX(double x) const;
    void paintTooltip(QPainter &painter, const QRectF &plotWindow);

    AreaChartModel m_model;
    int m_selected = -1;
    bool m_dragging = false;
    QPointF m_pressPos;
    double m_pressScroll = 0.0;
};
