/*
 * Paints the chart an AreaChartModel lays out, and turns mouse, wheel, key and touch input into
 * changes of the model's zoom and scroll or of the selected index. Handlers change that state and
 * ask for a repaint; painting only reads it. The value axis keeps the left kAxisWidth pixels and
 * does not scroll, so a canvas x is drawn at kAxisWidth + x - scrollX, and the handlers undo that
 * sum. Scroll limits depend on the viewport, so the model must learn a new size before it is asked
 * to scroll to the end.
 */
#include "platform/ui/chart/AreaChartView.h"

#include "platform/ui/Theme.h"

#include <QGestureEvent>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QPainter>
#include <QPinchGesture>
#include <QWheelEvent>
#include <cmath>

namespace {

const QColor kAxisText = Theme::color(Theme::Colour::TextSecondary);
const QColor kGrid = Theme::color(Theme::Colour::Hairline);
const QColor kTooltipText = Theme::color(Theme::Colour::TextPrimary);
constexpr double kDragThreshold = 6.0;
// Factor for one wheel notch or one key press: from zoom 1, the tenth step reaches the model's
// limit of 6 (1.2^9 is about 5.2, 1.2^10 about 6.2).
constexpr double kWheelZoomStep = 1.2;

} // namespace

AreaChartView::AreaChartView(QWidget *parent) : QWidget(parent)
{
    // Without tracking, moves arrive only while a button is down, and hovering would select
    // nothing.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_AcceptTouchEvents);
    grabGesture(Qt::PinchGesture);
    syncViewport();
}

// A new data set opens unzoomed at its newest point. scrollToEnd comes last of the model calls
// because the furthest scroll follows from the point count, zoom and viewport set before it. The
// selection is cleared directly, so selectedIndexChanged is not emitted here.
void AreaChartView::setData(const AreaChartData &data)
{
    m_model.setData(data);
    m_model.setZoom(1.0);
    syncViewport();
    m_model.scrollToEnd();
    m_selected = -1;
    update();
}

// An index out of range clears the selection. An unchanged index returns early, so listeners hear
// only of real changes.
void AreaChartView::setSelectedIndex(int index)
{
    if (index < -1 || index >= m_model.count())
        index = -1;
    if (index == m_selected)
        return;
    m_selected = index;
    if (index >= 0) {
        // Keep the chosen point inside the visible window.
        const double x = m_model.xForIndex(index);
        // The whole category is brought in, not just its centre. With categories 50 wide, a
        // viewport of 300 and scroll 0, index 6 has its centre at 325 and its right edge at 350,
        // so the scroll becomes 50.
        const double half = m_model.categoryWidth() / 2;
        if (x - half < m_model.scrollX())
            m_model.setScrollX(x - half);
        else if (x + half > m_model.scrollX() + m_model.viewport().width())
            m_model.setScrollX(x + half - m_model.viewport().width());
    }
    update();
    emit selectedIndexChanged(index);
}

// anchorX is measured from the plot's left edge, not the widget's. Six points in a 300 wide
// viewport, zoomed from 1 to 1.2 about 150, widen the plot to 360 and move the scroll to 30. Three
// points ask for only 150, so nothing visibly changes until the zoom passes 2.
void AreaChartView::setZoom(double zoom, double anchorX)
{
    m_model.setZoom(zoom, anchorX);
    update();
}

void AreaChartView::setScrollX(double x)
{
    m_model.setScrollX(x);
    update();
}

// A widget narrower than the axis gives a plot of width 0, not a negative one. The model also
// clamps its scroll to the new size.
void AreaChartView::syncViewport()
{
    m_model.setViewport(QSizeF(std::max(0, width() - kAxisWidth), height()));
}

// Gives -1 over the axis or without points. Past either end of the points the model clamps to the
// nearest one.
int AreaChartView::indexAtWidgetX(double x) const
{
    if (x < kAxisWidth)
        return -1;
    return m_model.indexAt(x - kAxisWidth + m_model.scrollX());
}

void AreaChartView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paint(painter);
}

void AreaChartView::paint(QPainter &painter)
{
    painter.setRenderHint(QPainter::Antialiasing);
    const AreaChartModel &m = m_model;
    const double plotW = m.viewport().width();
    const QRectF window(kAxisWidth, 0, plotW, height());

    QFont small = font();
    small.setPixelSize(11);
    painter.setFont(small);

    // Value axis and grid: the grid spans the visible window only, so it never scrolls.
    for (double tick : m.ticks()) {
        // Centres the one-pixel line on a pixel row, so antialiasing does not smear it over two:
        // 100.3 becomes 100.5, which fills row 100.
        const double y = std::round(m.yForValue(tick)) + 0.5;
        painter.setPen(QPen(kGrid, 1, Qt::DashLine));
        painter.drawLine(QPointF(window.left(), y), QPointF(window.right(), y));
        painter.setPen(kAxisText);
        painter.drawText(QRectF(0, y - 8, kAxisWidth - 6, 16), Qt::AlignRight | Qt::AlignVCenter,
                         AreaChartModel::formatNumber(tick));
    }
    // An empty chart still shows its axis: given no ticks either, the model's setData makes 0 and
    // 1.
    if (m.count() == 0)
        return;

    painter.save();
    // The clip is set before the translation, in widget coordinates, so it stays on the plot
    // window while the canvas moves beneath it. From the translation to restore(), x is a canvas
    // x.
    painter.setClipRect(window);
    painter.translate(kAxisWidth - m.scrollX(), 0);
    // Only the points in view, and one more on each side, go into the paths and labels, so the
    // cost does not grow with the points scrolled out of sight.
    const auto [first, last] = m.indexRange(m.scrollX(), m.scrollX() + plotW);

    const QColor line = m.data().lineColor;
    const QPainterPath area = m.areaPath(first, last);
    QColor bottom = line;
    bottom.setAlphaF(0.2f);
    // The fill fades over the whole plot height so every part of the curve gets the same tint.
    QLinearGradient gradient(0, m.plotTop(), 0, m.plotBottom());
    gradient.setColorAt(0, line);
    gradient.setColorAt(1, bottom);
    painter.fillPath(area, gradient);

    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(line, 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(m.linePath(first, last));
    if (m.count() == 1) {
        // A lone point has no curve to show: a dot marks it.
        painter.setPen(Qt::NoPen);
        painter.setBrush(line);
        painter.drawEllipse(QPointF(m.xForIndex(0), m.yForValue(m.data().values[0])), 3.5, 3.5);
    }

    // Category labels, thinned when a zoomed-out chart would make them collide.
    painter.setPen(kAxisText);
    const QFontMetricsF fm(small);
    double widest = 0;
    for (int i = first; i <= last; ++i)
        widest = std::max(widest, fm.horizontalAdvance(m.data().categories[i]));
    // Labels 60 wide in categories of 50 need ceil(66 / 50) = 2, so every second one is drawn. The
    // width is taken from the labels in range, so the stride can change while scrolling.
    const int stride = std::max(1, int(std::ceil((widest + 6) / std::max(1.0, m.categoryWidth()))));
    for (int i = first; i <= last; ++i) {
        if ((m.count() - 1 - i) % stride != 0)
            continue; // anchored at the newest label, which is always shown
        const double cx = m.xForIndex(i);
        painter.drawText(QRectF(cx - 40, m.plotBottom() + 6, 80, 16), Qt::AlignHCenter | Qt::AlignTop,
                         m.data().categories[i]);
    }

    if (m_selected >= 0 && m_selected < m.count()) {
        const QPointF p(m.xForIndex(m_selected), m.yForValue(m.data().values[m_selected]));
        QColor guide = line;
        guide.setAlphaF(0.5f);
        painter.setPen(QPen(guide, 1, Qt::DashLine));
        painter.drawLine(QPointF(p.x(), m.plotTop()), QPointF(p.x(), m.plotBottom()));
        painter.setPen(QPen(line, 2));
        painter.setBrush(Qt::white);
        painter.drawEllipse(p, 4.5, 4.5);
    }
    // Drops the clip and the translation: the indicator and tooltip below are placed in widget
    // coordinates.
    painter.restore();

    // Scroll indicator, as on a phone: only when there is more to see.
    if (m.maxScrollX() > 0 && plotW > 0) {
        const double frac = plotW / m.plotWidth();
        // The thumb is to the window as the window is to the plot, but at least 24 long. For a
        // window of 300 on a plot of 500 it is 180 long, and half the scroll range puts it 60 in.
        const double len = std::max(24.0, plotW * frac);
        const double x = kAxisWidth + (plotW - len) * (m.scrollX() / m.maxScrollX());
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0, 0, 0, 28));
        painter.drawRoundedRect(QRectF(x, height() - 3, len, 2.5), 1.25, 1.25);
    }

    paintTooltip(painter, window);
}

void AreaChartView::paintTooltip(QPainter &painter, const QRectF &window)
{
    const AreaChartModel &m = m_model;
    if (m_selected < 0 || m_selected >= m.count())
        return;
    const double px = kAxisWidth + m.xForIndex(m_selected) - m.scrollX();
    const double py = m.yForValue(m.data().values[m_selected]);
    // A drag can carry the selected point out of view; its tooltip then goes too, rather than
    // sticking to an edge.
    if (px < window.left() || px > window.right())
        return;

    QFont titleFont = font();
    titleFont.setPixelSize(10);
    QFont valueFont = font();
    valueFont.setPixelSize(13);
    valueFont.setBold(true);
    const QString title = m.data().categories[m_selected];
    const QString value = m.tooltipText(m_selected);
    const double w =
        std::max(QFontMetricsF(titleFont).horizontalAdvance(title), QFontMetricsF(valueFont).horizontalAdvance(value)) +
        16;
    const double h = 38;
    double x = std::clamp(px - w / 2, window.left() + 2, window.right() - w - 2);
    // Above the point when there is room, else below it.
    double y = py - h - 10;
    // A point at y 30 would put the box at -18, so it goes to 40, below the point.
    if (y < 0)
        y = py + 10;
    const QRectF box(x, y, w, h);

    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 18));
    painter.drawRoundedRect(box.translated(0, 1.5), 6, 6);
    painter.setBrush(Qt::white);
    painter.setPen(QPen(QColor(0xE6, 0xE6, 0xE6), 1));
    painter.drawRoundedRect(box, 6, 6);
    painter.setFont(titleFont);
    painter.setPen(kAxisText);
    painter.drawText(QRectF(box.left(), box.top() + 4, w, 14), Qt::AlignHCenter | Qt::AlignVCenter, title);
    painter.setFont(valueFont);
    painter.setPen(kTooltipText);
    painter.drawText(QRectF(box.left(), box.top() + 18, w, 16), Qt::AlignHCenter | Qt::AlignVCenter, value);
}

void AreaChartView::resizeEvent(QResizeEvent *event)
{
    // Must be read before syncViewport changes the limit. On a plot of 500, narrowing the window
    // from 300 to 200 raises the limit from 200 to 300; a scroll left at 200 would hide the newest
    // 100 pixels. A chart that fits has both at 0 and counts as at the end.
    const bool atEnd = m_model.scrollX() >= m_model.maxScrollX() - 0.5;
    syncViewport();
    if (atEnd)
        m_model.scrollToEnd();
    QWidget::resizeEvent(event);
}

void AreaChartView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    m_pressPos = event->position();
    m_pressScroll = m_model.scrollX();
    m_dragging = false;
    // A press on the axis gives -1 and so clears the selection.
    setSelectedIndex(indexAtWidgetX(event->position().x()));
}

void AreaChartView::mouseMoveEvent(QMouseEvent *event)
{
    if (event->buttons() & Qt::LeftButton) {
        const double dx = event->position().x() - m_pressPos.x();
        // A chart that fits never starts a drag; moving with the button down then goes on
        // selecting, as do moves within the threshold.
        if (!m_dragging && std::abs(dx) > kDragThreshold && m_model.maxScrollX() > 0)
            m_dragging = true;
        if (m_dragging) {
            // Counted from the press, not from the last move, so rounding or clamping at an end
            // does not add up. From scroll 100, 40 to the right gives 60.
            m_model.setScrollX(m_pressScroll - dx);
            update();
            return;
        }
    }
    const int index = indexAtWidgetX(event->position().x());
    if (index != m_selected && index >= 0) {
        // Set directly, not through setSelectedIndex, which would scroll the chart when the
        // pointer touches a category cut off at the edge. Over the axis the last selection stays.
        m_selected = index;
        update();
        emit selectedIndexChanged(index);
    }
}

void AreaChartView::mouseReleaseEvent(QMouseEvent *event)
{
    m_dragging = false;
    QWidget::mouseReleaseEvent(event);
}

void AreaChartView::leaveEvent(QEvent *event)
{
    if (!m_dragging && m_selected >= 0) {
        m_selected = -1;
        update();
        emit selectedIndexChanged(-1);
    }
    QWidget::leaveEvent(event);
}

void AreaChartView::wheelEvent(QWheelEvent *event)
{
    const QPoint delta = event->angleDelta();
    if (event->modifiers() & Qt::ControlModifier) {
        // angleDelta reports 120 for one notch of a common wheel; finer devices send parts of it
        // and zoom by a matching part of the step.
        const double steps = delta.y() / 120.0;
        setZoom(m_model.zoom() * std::pow(kWheelZoomStep, steps), event->position().x() - kAxisWidth);
        event->accept();
        return;
    }
    // Sideways wheels (or Shift+wheel) scroll the chart; plain vertical wheels belong to the page.
    int dx = delta.x();
    if (dx == 0 && (event->modifiers() & Qt::ShiftModifier))
        dx = delta.y();
    if (dx != 0 && m_model.maxScrollX() > 0) {
        setScrollX(m_model.scrollX() - dx / 2.0);
        event->accept();
        return;
    }
    // Ignored events go on to the parent, so the page scrolls, also for a sideways wheel when the
    // chart fits.
    event->ignore();
}

void AreaChartView::keyPressEvent(QKeyEvent *event)
{
    if (m_model.count() == 0) {
        QWidget::keyPressEvent(event);
        return;
    }
    switch (event->key()) {
    case Qt::Key_Left:
        // With nothing selected, either arrow starts at the newest point. At the ends the index
        // stays the same and no signal follows.
        setSelectedIndex(m_selected < 0 ? m_model.count() - 1 : std::max(0, m_selected - 1));
        break;
    case Qt::Key_Right:
        setSelectedIndex(m_selected < 0 ? m_model.count() - 1 : std::min(m_model.count() - 1, m_selected + 1));
        break;
    case Qt::Key_Plus:
    case Qt::Key_Equal:
        setZoom(m_model.zoom() * kWheelZoomStep, m_model.viewport().width() / 2);
        break;
    case Qt::Key_Minus:
        setZoom(m_model.zoom() / kWheelZoomStep, m_model.viewport().width() / 2);
        break;
    default:
        QWidget::keyPressEvent(event);
    }
}

bool AreaChartView::event(QEvent *event)
{
    if (event->type() == QEvent::NativeGesture) {
        auto *gesture = static_cast<QNativeGestureEvent *>(event);
        if (gesture->gestureType() == Qt::ZoomNativeGesture) {
            // The value is a change relative to the current zoom: 0.05 multiplies it by 1.05.
            setZoom(m_model.zoom() * (1.0 + gesture->value()), gesture->position().x() - kAxisWidth);
            return true;
        }
    } else if (event->type() == QEvent::Gesture) {
        auto *ge = static_cast<QGestureEvent *>(event);
        if (auto *pinch = static_cast<QPinchGesture *>(ge->gesture(Qt::PinchGesture))) {
            if (pinch->changeFlags() & QPinchGesture::ScaleFactorChanged) {
                const QPointF centre = mapFromGlobal(pinch->centerPoint().toPoint());
                // scaleFactor is the change since the last gesture event, not since the pinch
                // began, so it multiplies the current zoom.
                setZoom(m_model.zoom() * pinch->scaleFactor(), centre.x() - kAxisWidth);
            }
            ge->accept(pinch);
            return true;
        }
    }
    return QWidget::event(event);
}
