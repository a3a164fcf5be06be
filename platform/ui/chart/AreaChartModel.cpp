#include "platform/ui/chart/AreaChartModel.h"

#include <QLocale>
#include <algorithm>
#include <cmath>

namespace {

double niceStep(double rough)
{
    if (rough <= 0 || !std::isfinite(rough))
        return 1.0;
    const double magnitude = std::pow(10.0, std::floor(std::log10(rough)));
    // Below the smallest normal double the power of ten can round to 0.
    if (!(magnitude > 0) || !std::isfinite(magnitude))
        return 1.0;
    const double fraction = rough / magnitude;
    double nice = 10.0;
    if (fraction <= 1.0)
        nice = 1.0;
    else if (fraction <= 2.0)
        nice = 2.0;
    else if (fraction <= 5.0)
        nice = 5.0;
    return nice * magnitude;
}

double clampMagnitude(double value)
{
    return std::clamp(value, -AreaChartModel::kMaxMagnitude, AreaChartModel::kMaxMagnitude);
}

// Every stride-th tick, the last always kept, so that at most `limit` remain.
QVector<double> thinned(const QVector<double> &ticks, int limit)
{
    if (ticks.size() <= limit)
        return ticks;
    const qsizetype stride = (ticks.size() - 1 + (limit - 2)) / (limit - 1);
    QVector<double> kept;
    for (qsizetype i = 0; i < ticks.size() - 1; i += stride)
        kept.append(ticks[i]);
    kept.append(ticks.last());
    return kept;
}

} // namespace

void AreaChartModel::setData(const AreaChartData &data)
{
    m_data = data;
    // One value per category: the services may send fewer or more, or nonsense. Values too large to
    // take a difference of are held at a bound, so every span below is a finite number.
    m_data.values.resize(m_data.categories.size());
    for (double &v : m_data.values)
        v = std::isfinite(v) ? clampMagnitude(v) : 0.0;
    m_data.yTicks.erase(
        std::remove_if(m_data.yTicks.begin(), m_data.yTicks.end(), [](double t) { return !std::isfinite(t); }),
        m_data.yTicks.end());
    for (double &t : m_data.yTicks)
        t = clampMagnitude(t);
    recomputeAxis();
    computeTangents();
    setScrollX(m_scrollX);
}

void AreaChartModel::setViewport(const QSizeF &size)
{
    m_viewport = QSizeF(std::max(0.0, size.width()), std::max(0.0, size.height()));
    setScrollX(m_scrollX);
}

void AreaChartModel::setZoom(double zoom, double anchorX)
{
    if (!std::isfinite(zoom))
        return;
    const double oldWidth = plotWidth();
    m_zoom = std::clamp(zoom, kMinZoom, kMaxZoom);
    const double newWidth = plotWidth();
    const double anchorCanvas = m_scrollX + anchorX;
    const double ratio = oldWidth > 0 ? newWidth / oldWidth : 1.0;
    setScrollX(anchorCanvas * ratio - anchorX);
}

double AreaChartModel::plotWidth() const
{
    return std::max(m_viewport.width(), minimumPlotWidth() * m_zoom);
}

double AreaChartModel::categoryWidth() const
{
    return count() > 0 ? plotWidth() / count() : 0.0;
}

double AreaChartModel::maxScrollX() const
{
    return std::max(0.0, plotWidth() - m_viewport.width());
}

void AreaChartModel::setScrollX(double x)
{
    m_scrollX = std::isfinite(x) ? std::clamp(x, 0.0, maxScrollX()) : 0.0;
}

double AreaChartModel::plotBottom() const
{
    return std::max(plotTop() + 1.0, m_viewport.height() - kLabelBand);
}

double AreaChartModel::yForValue(double value) const
{
    const double span = m_yMax - m_yMin;
    const double f = span > 0 ? (value - m_yMin) / span : 0.0;
    return plotBottom() - f * (plotBottom() - plotTop());
}

double AreaChartModel::xForIndex(int index) const
{
    return (index + 0.5) * categoryWidth();
}

QVector<QPointF> AreaChartModel::points() const
{
    QVector<QPointF> result;
    result.reserve(count());
    for (int i = 0; i < count(); ++i)
        result.append(QPointF(xForIndex(i), yForValue(m_data.values[i])));
    return result;
}

int AreaChartModel::indexAt(double canvasX) const
{
    if (count() == 0)
        return -1;
    const int i = int(std::floor(canvasX / categoryWidth()));
    return std::clamp(i, 0, count() - 1);
}

std::pair<int, int> AreaChartModel::indexRange(double x0, double x1) const
{
    if (count() == 0 || x1 < x0)
        return {0, -1};
    const double w = categoryWidth();
    const int first = std::clamp(int(std::floor(x0 / w)) - 1, 0, count() - 1);
    const int last = std::clamp(int(std::ceil(x1 / w)) + 1, 0, count() - 1);
    return {first, last};
}

QPainterPath AreaChartModel::linePath(int first, int last) const
{
    QPainterPath path;
    if (count() == 0)
        return path;
    if (last < 0 || last >= count())
        last = count() - 1;
    first = std::clamp(first, 0, last);
    const double h = categoryWidth();
    if (first == last) {
        // A single point: the curve (and the fill under it) starts and ends there; the view marks it.
        const QPointF p(xForIndex(first), yForValue(m_data.values[first]));
        path.moveTo(p);
        path.lineTo(p);
        return path;
    }
    path.moveTo(xForIndex(first), yForValue(m_data.values[first]));
    for (int k = first; k < last; ++k) {
        const double y0 = m_data.values[k];
        const double y1 = m_data.values[k + 1];
        const QPointF c1(xForIndex(k) + h / 3, yForValue(y0 + m_tangents[k] / 3));
        const QPointF c2(xForIndex(k + 1) - h / 3, yForValue(y1 - m_tangents[k + 1] / 3));
        path.cubicTo(c1, c2, QPointF(xForIndex(k + 1), yForValue(y1)));
    }
    return path;
}

QPainterPath AreaChartModel::areaPath(int first, int last) const
{
    QPainterPath path = linePath(first, last);
    if (path.elementCount() == 0)
        return path;
    const QPointF start = path.elementAt(0);
    const QPointF end = path.currentPosition();
    path.lineTo(end.x(), plotBottom());
    path.lineTo(start.x(), plotBottom());
    path.closeSubpath();
    return path;
}

QString AreaChartModel::tooltipText(int index) const
{
    if (index < 0 || index >= count())
        return {};
    return formatNumber(m_data.values[index]) + m_data.valueSuffix;
}

QString AreaChartModel::formatNumber(double value)
{
    QString text = QLocale::c().toString(value, 'f', 2);
    if (text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
    }
    if (text == QLatin1String("-0"))
        text = QStringLiteral("0");
    return text;
}

bool AreaChartModel::parseNumber(const QString &text, double *value)
{
    bool ok = false;
    const double v = QLocale::c().toDouble(text.trimmed(), &ok);
    if (!ok || !std::isfinite(v))
        return false;
    if (value)
        *value = v;
    return true;
}

void AreaChartModel::recomputeAxis()
{
    double dataMin = m_data.values.isEmpty() ? 0.0 : m_data.values.first();
    double dataMax = dataMin;
    for (double v : m_data.values) {
        dataMin = std::min(dataMin, v);
        dataMax = std::max(dataMax, v);
    }
    m_ticks = m_data.yTicks;
    std::sort(m_ticks.begin(), m_ticks.end());
    m_ticks.erase(std::unique(m_ticks.begin(), m_ticks.end()), m_ticks.end());
    m_ticks = thinned(m_ticks, kMaxTicks);
    if (m_ticks.isEmpty()) {
        // Ticks of our own start at 0, so an area reads as an amount. Counted, not stepped until
        // past the top: near the largest doubles adding a step no longer changes the sum.
        const double from = std::min(0.0, dataMin);
        const double to = std::max(0.0, dataMax);
        const double step = niceStep((to - from) / 4.0);
        const double lo = std::floor(from / step) * step;
        const double steps = std::ceil((to - lo) / step);
        const int count = std::isfinite(steps) ? int(std::clamp(steps, 1.0, double(kMaxTicks - 1))) : 1;
        for (int i = 0; i <= count; ++i)
            m_ticks.append(lo + i * step);
    }
    // The given ticks set the range (weights around 70 keep an axis around 70), but a point outside
    // them must still be drawn inside the plot. Without points there is nothing to take in: the
    // ticks alone span the plot (a stand-in 0 would squeeze ticks around 70 into its top).
    m_yMin = m_data.values.isEmpty() ? m_ticks.first() : std::min(m_ticks.first(), dataMin);
    m_yMax = m_data.values.isEmpty() ? m_ticks.last() : std::max(m_ticks.last(), dataMax);
    if (m_yMax <= m_yMin)
        m_yMax = m_yMin + 1.0;
}

void AreaChartModel::computeTangents()
{
    // Fritsch-Carlson tangents in value units per category step.
    const int n = count();
    m_tangents.fill(0.0, n);
    if (n < 2)
        return;
    const QVector<double> &y = m_data.values;
    QVector<double> d(n - 1);
    for (int k = 0; k < n - 1; ++k)
        d[k] = y[k + 1] - y[k];
    m_tangents[0] = d[0];
    m_tangents[n - 1] = d[n - 2];
    for (int k = 1; k < n - 1; ++k)
        m_tangents[k] = (d[k - 1] * d[k] <= 0) ? 0.0 : (d[k - 1] + d[k]) / 2.0;
    for (int k = 0; k < n - 1; ++k) {
        if (d[k] == 0.0) {
            m_tangents[k] = 0.0;
            m_tangents[k + 1] = 0.0;
            continue;
        }
        const double a = m_tangents[k] / d[k];
        const double b = m_tangents[k + 1] / d[k];
        const double s = a * a + b * b;
        if (s > 9.0) {
            const double t = 3.0 / std::sqrt(s);
            m_tangents[k] = t * a * d[k];
            m_tangents[k + 1] = t * b * d[k];
        }
    }
}
