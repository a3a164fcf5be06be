/*
 * Checks the area chart from reply to pixels: JSON replies become AreaChartData, the model turns
 * that into ticks, points, paths and scroll positions, and the view adds an axis column, input
 * handling and painting. Most expected numbers follow from a minimum of 50 units per category and
 * from a viewport set before the data. The model does not scroll to the end by itself when it gets
 * data, while the view does. Extreme numbers are pushed through all these layers to show that the
 * axis stays finite and short.
 */
#include "home/stats/FastingChartData.h"
#include "platform/ui/chart/AreaChartModel.h"
#include "platform/ui/chart/AreaChartView.h"
#include "record/weight/WeightTrendData.h"

#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>
#include <cmath>
#include <limits>

namespace {

// The tests lean on these values: 12 is half of the top tick, 20 is the largest value, and the 0
// between 14.5 and 18 is where a careless curve would dip below the axis.
AreaChartData week()
{
    AreaChartData d;
    d.categories = {"05-01", "05-02", "05-03", "05-04", "05-05", "05-06", "05-07"};
    d.values = {12, 16, 14.5, 0, 18, 20, 13};
    d.yTicks = {0, 6, 12, 18, 24};
    d.valueSuffix = "h";
    return d;
}

// Text that is not a JSON object gives an empty object, so a typing mistake in a test shows up as
// an empty chart.
QJsonObject json(const char *text)
{
    return QJsonDocument::fromJson(text).object();
}

} // namespace

class TestAreaChart final : public QObject
{
    Q_OBJECT
private slots:
    void weekWiderThanViewportScrollsAndOpensAtEnd();
    void narrowDataFillsViewport();
    void onePointAndEmpty();
    void curveStaysWithinItsPoints();
    void ticksFromDataWhenNoneGiven();
    void givenTicksWithoutPointsSpanThePlot();
    void zoomClampsAndKeepsAnchor();
    void tooltipText_data();
    void tooltipText();
    void statsReplyToChartData();
    void viewOpensAtRightEndAndZoomsWithCtrlWheel();
    void viewKeyboardSelectionScrollsIntoView();
    void viewDragsSideways();
    void unusableSpansGiveABoundedAxis_data();
    void unusableSpansGiveABoundedAxis();
    void longTickListIsThinned();
    void repliesBeyondTheLargestDoubleStillDraw();
    void areaStartsAtTheFirstPoint_data();
    void areaStartsAtTheFirstPoint();
};

namespace {
// What every axis must satisfy, whatever the data: a few finite ticks, a finite range, and points
// inside the plot.
void verifyUsableAxis(const AreaChartModel &m)
{
    // A failed QVERIFY leaves only this helper. The test is marked as failed, but the caller
    // carries on.
    QVERIFY2(m.ticks().size() >= 2 && m.ticks().size() <= AreaChartModel::kMaxTicks,
             qPrintable(QString::number(m.ticks().size())));
    for (double t : m.ticks())
        QVERIFY(std::isfinite(t));
    QVERIFY(std::isfinite(m.yMin()) && std::isfinite(m.yMax()));
    QVERIFY(m.yMax() > m.yMin());
    // Two finite ends are not enough: 1e308 minus -1e308 is past the largest double and gives
    // infinity, which would spoil every position computed from the span.
    QVERIFY(std::isfinite(m.yMax() - m.yMin()));
    for (const QPointF &p : m.points()) {
        QVERIFY(std::isfinite(p.x()) && std::isfinite(p.y()));
        // The small margin allows for rounding when a value lies exactly on the edge of the plot.
        QVERIFY2(p.y() >= m.plotTop() - 1e-6 && p.y() <= m.plotBottom() + 1e-6, qPrintable(QString::number(p.y())));
    }
    const QRectF area = m.areaPath().boundingRect();
    QVERIFY(std::isfinite(area.top()) && std::isfinite(area.bottom()));
}
} // namespace

void TestAreaChart::weekWiderThanViewportScrollsAndOpensAtEnd()
{
    AreaChartModel m;
    m.setViewport(QSizeF(269, 180));
    m.setData(week());
    QCOMPARE(m.count(), 7);
    // Seven categories at 50 each make 350, which is wider than the 269 of the viewport, so the
    // remaining 81 can be scrolled.
    QCOMPARE(m.minimumPlotWidth(), 350.0);
    QCOMPARE(m.plotWidth(), 350.0);
    QCOMPARE(m.categoryWidth(), 50.0);
    QCOMPARE(m.maxScrollX(), 350.0 - 269.0);
    QCOMPARE(m.scrollX(), 0.0);
    m.scrollToEnd();
    QCOMPARE(m.scrollX(), 81.0);

    const QVector<QPointF> pts = m.points();
    QCOMPARE(pts.size(), 7);
    // Points sit in the middle of their category: the first at 50 / 2 = 25, the last at 6 * 50 +
    // 25 = 325.
    QCOMPARE(pts.first().x(), 25.0);
    QCOMPARE(pts.last().x(), 325.0);
    // Ticks 0..24 span the plot: 0 at the bottom, 24 at the top, 12 half way.
    QCOMPARE(m.yForValue(0), m.plotBottom());
    QCOMPARE(m.yForValue(24), m.plotTop());
    QCOMPARE(pts[0].y(), (m.plotTop() + m.plotBottom()) / 2);
    QCOMPARE(m.ticks(), (QVector<double>{0, 6, 12, 18, 24}));

    QCOMPARE(m.indexAt(0), 0);
    // Positions are in plot coordinates, scroll included. 149 / 50 is 2.98, which falls in
    // category 2, and a position past the end gives the last category.
    QCOMPARE(m.indexAt(149), 2);
    QCOMPARE(m.indexAt(10000), 6);
    // Scroll positions outside 0 to 81 are pulled back to the nearer end.
    m.setScrollX(-50);
    QCOMPARE(m.scrollX(), 0.0);
    m.setScrollX(1e9);
    QCOMPARE(m.scrollX(), 81.0);
}

void TestAreaChart::narrowDataFillsViewport()
{
    AreaChartModel m;
    m.setViewport(QSizeF(300, 180));
    AreaChartData d = week();
    // Only the categories are cut and seven values remain. The number of categories decides, so
    // the model must drop the extra four values.
    d.categories = d.categories.mid(0, 3);
    m.setData(d);
    // Three points ask for 150 but the plot never leaves the card half empty.
    QCOMPARE(m.minimumPlotWidth(), 150.0);
    QCOMPARE(m.plotWidth(), 300.0);
    // The plot is stretched to the viewport, and the three categories share its 300 equally.
    QCOMPARE(m.categoryWidth(), 100.0);
    QCOMPARE(m.data().values.size(), 3);
    m.scrollToEnd();
    QCOMPARE(m.scrollX(), 0.0);
}

void TestAreaChart::onePointAndEmpty()
{
    AreaChartModel m;
    m.setViewport(QSizeF(300, 180));
    AreaChartData d;
    d.categories = {"05-07"};
    d.values = {9.5};
    m.setData(d);
    QCOMPARE(m.minimumPlotWidth(), 50.0);
    QCOMPARE(m.points().size(), 1);
    // The only category is as wide as the viewport, so its middle is at 150.
    QCOMPARE(m.points().first().x(), 150.0);
    // The curve of a lone point is that point; its fill has no width beside it.
    QCOMPARE(QPointF(m.linePath().elementAt(0)), m.points().first());
    // The path has elements, so it is not empty, although its rectangle has no width.
    QVERIFY(!m.areaPath().isEmpty());
    QCOMPARE(m.areaPath().boundingRect().width(), 0.0);
    QCOMPARE(m.indexAt(3), 0);
    // Ticks chosen from the value: they start at 0 and cover 9.5.
    QCOMPARE(m.ticks().first(), 0.0);
    QVERIFY(m.ticks().last() >= 9.5);

    // Given ticks away from 0 (weights) keep the axis there rather than stretching it down to 0.
    AreaChartData w;
    w.categories = {"02-25", "02-26", "02-27"};
    w.values = {68.5, 69.0, 67.8};
    w.yTicks = {66, 68, 70, 72};
    m.setData(w);
    // The weights lie between 67.8 and 69, inside the given ticks, so the first and last tick
    // alone set the range.
    QCOMPARE(m.yMin(), 66.0);
    QCOMPARE(m.yMax(), 72.0);

    // The same model held data until now, so this also checks that nothing of the old points or
    // path is left behind. With no points, indexAt gives -1 and the tooltip text is empty.
    m.setData(AreaChartData{});
    QCOMPARE(m.count(), 0);
    QCOMPARE(m.minimumPlotWidth(), 0.0);
    QCOMPARE(m.maxScrollX(), 0.0);
    QVERIFY(m.linePath().isEmpty());
    QCOMPARE(m.indexAt(10), -1);
    QCOMPARE(m.tooltipText(0), QString());
}

void TestAreaChart::curveStaysWithinItsPoints()
{
    // A smooth curve that dips under zero would fill below the axis: each segment must stay
    // between its two end values.
    AreaChartModel m;
    m.setViewport(QSizeF(350, 180));
    m.setData(week());
    // Each cubic lies inside the hull of its control points, so it is enough that they stay
    // between the segment's end values.
    const QPainterPath line = m.linePath();
    // One move to the first point, then three elements for each of the six segments between seven
    // points.
    QCOMPARE(line.elementCount(), 1 + 3 * 6);
    // e is the first control point of a segment. For e = 1 the segment starts at element 0, has
    // its controls at 1 and 2 and ends at 3, and the end of one segment is the start of the next.
    for (int e = 1; e + 2 < line.elementCount(); e += 3) {
        const double y0 = line.elementAt(e - 1).y;
        const double y1 = line.elementAt(e + 2).y;
        const double lo = std::min(y0, y1) - 1e-9;
        const double hi = std::max(y0, y1) + 1e-9;
        QVERIFY(line.elementAt(e).type == QPainterPath::CurveToElement);
        QVERIFY2(line.elementAt(e).y >= lo && line.elementAt(e).y <= hi, qPrintable(QString::number(e)));
        QVERIFY2(line.elementAt(e + 1).y >= lo && line.elementAt(e + 1).y <= hi, qPrintable(QString::number(e)));
    }
    QVERIFY(m.areaPath().boundingRect().bottom() <= m.plotBottom() + 0.01);
}

void TestAreaChart::ticksFromDataWhenNoneGiven()
{
    AreaChartModel m;
    AreaChartData d = week();
    d.yTicks.clear();
    m.setData(d);
    const QVector<double> ticks = m.ticks();
    // No viewport was set, so the ticks must come from the data alone.
    QVERIFY(ticks.size() >= 3);
    QCOMPARE(ticks.first(), 0.0);
    QVERIFY(ticks.last() >= 20.0);

    // Given ticks below the data still leave every point inside the plot.
    d.yTicks = {0, 5, 10};
    m.setData(d);
    // The given ticks stop at 10, but the largest value is 20, so the range is widened up to the
    // data.
    QCOMPARE(m.yMax(), 20.0);
    for (const QPointF &p : m.points())
        QVERIFY(p.y() >= m.plotTop() && p.y() <= m.plotBottom());
}

void TestAreaChart::zoomClampsAndKeepsAnchor()
{
    AreaChartModel m;
    m.setViewport(QSizeF(300, 180));
    m.setData(week());
    m.scrollToEnd(); // 50
    const double anchor = 120;
    // Scrolled to 50, the anchor at 120 lies over plot position 170, which is category 3 (170 / 50
    // = 3.4).
    const int indexUnder = m.indexAt(m.scrollX() + anchor);
    m.setZoom(2.0, anchor);
    QCOMPARE(m.plotWidth(), 700.0);
    QCOMPARE(m.indexAt(m.scrollX() + anchor), indexUnder);
    // Zooming scales the position under the anchor and then takes the anchor off again: 170 * 2 =
    // 340, less 120 is 220. Categories are now 100 wide, so 340 is still category 3. The largest
    // scroll is 700 - 300 = 400, so no clamping interferes.
    QCOMPARE(m.scrollX(), (50 + 120) * 2.0 - 120);
    m.setZoom(100);
    QCOMPARE(m.zoom(), AreaChartModel::kMaxZoom);
    m.setZoom(0.1);
    QCOMPARE(m.zoom(), AreaChartModel::kMinZoom);
    QCOMPARE(m.plotWidth(), 350.0); // never below 50 per point
    // The plot has shrunk, so a scroll position that was valid at the larger zoom has to be pulled
    // back.
    QVERIFY(m.scrollX() <= m.maxScrollX());
}

void TestAreaChart::tooltipText_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<QString>("text");
    QTest::newRow("whole hours") << 16.0 << "h"
                                 << "16h";
    QTest::newRow("half hour") << 14.5 << "h"
                               << "14.5h";
    // At most two decimals, rounded, while the rows above show that trailing zeros are dropped.
    QTest::newRow("two decimals") << 61.256 << "kg"
                                  << "61.26kg";
    QTest::newRow("zero") << 0.0 << "h"
                          << "0h";
}

void TestAreaChart::tooltipText()
{
    QFETCH(double, value);
    QFETCH(QString, suffix);
    QFETCH(QString, text);
    AreaChartModel m;
    AreaChartData d;
    d.categories = {"a"};
    d.values = {value};
    d.valueSuffix = suffix;
    m.setData(d);
    QCOMPARE(m.tooltipText(0), text);
}

void TestAreaChart::statsReplyToChartData()
{
    // Numbers may come as text or as numbers. The list also holds an unreadable sum, a missing sum
    // and an entry that is not an object.
    const QJsonObject stats = json(R"({
        "x_list": [{"dat": "05-01", "sum": "12.5"}, {"dat": "05-02", "sum": 16}, {"dat": "05-03", "sum": "abc"},
                   {"dat": "05-04"}, "junk"],
        "y_list": ["0", "8", "x", 16, "24"]
    })");
    const AreaChartData d = FastingChartData::fromStats(stats);
    // A bad entry keeps its place with the value 0, so later days do not shift. The last entry has
    // no date either, so its label is empty.
    QCOMPARE(d.categories, (QStringList{"05-01", "05-02", "05-03", "05-04", ""}));
    QCOMPARE(d.values, (QVector<double>{12.5, 16, 0, 0, 0}));
    // An unreadable tick is left out instead of becoming 0, since a second 0 would bend the axis.
    QCOMPARE(d.yTicks, (QVector<double>{0, 8, 16, 24}));
    QCOMPARE(d.valueSuffix, QString("h"));
    QCOMPARE(d.lineColor, QColor(39, 206, 153));

    // Ten points ask for a plot 500 wide.
    QJsonArray ten;
    for (int i = 0; i < 10; ++i)
        ten.append(QJsonObject{{"dat", QString::number(i)}, {"sum", "3"}});
    AreaChartModel m;
    m.setData(FastingChartData::fromStats(QJsonObject{{"x_list", ten}}));
    // No viewport is needed here, because the minimum width depends only on the number of points.
    QCOMPARE(m.minimumPlotWidth(), 500.0);

    // Lists of the wrong type give an empty chart, not a crash.
    const AreaChartData empty = FastingChartData::fromStats(json(R"({"x_list": "no", "y_list": {}})"));
    QVERIFY(empty.categories.isEmpty());
    QVERIFY(empty.yTicks.isEmpty());
}

void TestAreaChart::viewOpensAtRightEndAndZoomsWithCtrlWheel()
{
    AreaChartView view;
    view.resize(303, 180);
    QJsonArray month;
    for (int i = 1; i <= 30; ++i)
        month.append(
            QJsonObject{{"dat", QString("05-%1").arg(i, 2, 10, QChar('0'))}, {"sum", QString::number(i % 20)}});
    view.setData(FastingChartData::fromStats(QJsonObject{{"x_list", month}}));
    const double viewport = 303 - AreaChartView::kAxisWidth;
    // A hidden widget gets no resize event until it is shown, yet the viewport must already be
    // right when the data is set.
    QCOMPARE(view.model().viewport().width(), viewport);
    QCOMPARE(view.model().plotWidth(), 1500.0);
    QCOMPARE(view.model().scrollX(), 1500.0 - viewport);

    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    // Staying at the end across a resize, as when the card is laid out after the data arrives.
    view.resize(343, 180);
    // The wider view shows more of the plot, so the position of the right end moves. Keeping the
    // old scroll value would leave it past the end.
    QCOMPARE(view.model().scrollX(), 1500.0 - (343 - AreaChartView::kAxisWidth));

    const QPointF at(200, 90);
    // An angle of 120 is one notch of an ordinary wheel. Only the Control modifier makes it a
    // zoom.
    QWheelEvent zoomIn(at, view.mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::ControlModifier,
                       Qt::NoScrollPhase, false);
    QApplication::sendEvent(&view, &zoomIn);
    QVERIFY(view.model().zoom() > 1.0);
    QVERIFY(view.model().scrollX() <= view.model().maxScrollX());

    // A plain vertical wheel is left to the page that holds the chart.
    const double before = view.model().scrollX();
    QWheelEvent plain(at, view.mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(&view, &plain);
    // An ignored wheel event is what lets Qt pass it on to the parent widget.
    QVERIFY(!plain.isAccepted());
    QCOMPARE(view.model().scrollX(), before);

    // New data resets zoom and returns to the right end.
    view.setData(FastingChartData::fromStats(QJsonObject{{"x_list", month}}));
    // Without this reset, the zoom from the wheel above would carry over to the new data.
    QCOMPARE(view.model().zoom(), 1.0);
    QCOMPARE(view.model().scrollX(), view.model().maxScrollX());
}

void TestAreaChart::viewKeyboardSelectionScrollsIntoView()
{
    AreaChartView view;
    view.resize(303, 180);
    AreaChartData d = week();
    // There are now three more categories than values. The count follows the categories, so the
    // last index is 9.
    d.categories += {"05-08", "05-09", "05-10"};
    view.setData(d);
    QSignalSpy spy(&view, &AreaChartView::selectedIndexChanged);
    // With nothing selected yet, Left starts from the right and picks the last point.
    QTest::keyClick(&view, Qt::Key_Left);
    QCOMPARE(view.selectedIndex(), 9);
    view.setSelectedIndex(0);
    // One signal for the key press and one for the call, as each of them changed the selection.
    QCOMPARE(spy.count(), 2);
    // The view opened at its right end, so selecting the first point has to scroll all the way
    // back.
    QCOMPARE(view.model().scrollX(), 0.0);
    QCOMPARE(view.model().tooltipText(0), QString("12h"));
    // Left on the first point stays there and neither wraps round nor clears the selection.
    QTest::keyClick(&view, Qt::Key_Left);
    QCOMPARE(view.selectedIndex(), 0);
    // An index outside the data clears the selection instead of being clamped.
    view.setSelectedIndex(42);
    QCOMPARE(view.selectedIndex(), -1);
}

void TestAreaChart::viewDragsSideways()
{
    AreaChartView view;
    view.resize(303, 180);
    AreaChartData d = week();
    // Adds 23 days to the week, which makes 30 points and a plot 1500 wide, enough to drag
    // through.
    for (int i = 8; i <= 30; ++i) {
        d.categories.append(QString("05-%1").arg(i));
        d.values.append(i % 9);
    }
    view.setData(d);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    const double end = view.model().scrollX();
    const QPoint start(200, 90);
    QTest::mousePress(&view, Qt::LeftButton, {}, start);
    // A press alone shows the tooltip of the day under it.
    QCOMPARE(view.selectedIndex(), view.model().indexAt(end + 200 - AreaChartView::kAxisWidth));
    // Moves in small steps, as a real drag does, so the view has to add up the whole distance.
    for (int dx = 10; dx <= 120; dx += 10)
        QTest::mouseMove(&view, start + QPoint(dx, 0));
    QTest::mouseRelease(&view, Qt::LeftButton, {}, start + QPoint(120, 0));
    // The content follows the pointer: dragging 120 to the right lowers the scroll by the full
    // 120, with nothing lost to a drag threshold.
    QCOMPARE(view.model().scrollX(), end - 120);
}

void TestAreaChart::unusableSpansGiveABoundedAxis_data()
{
    constexpr double big = std::numeric_limits<double>::max();
    constexpr double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    QTest::addColumn<QVector<double>>("values");
    QTest::addColumn<QVector<double>>("ticks");
    // The span of these overflows to infinity; stepping through it never ended.
    QTest::newRow("beyond the largest double") << QVector<double>{1e308, -1e308} << QVector<double>{};
    QTest::newRow("largest doubles") << QVector<double>{big, -big, big} << QVector<double>{};
    QTest::newRow("one huge value") << QVector<double>{3, big} << QVector<double>{};
    QTest::newRow("huge negative only") << QVector<double>{-big} << QVector<double>{};
    // Infinities and NaN stand beside one usable value, and none of them may reach a tick or a
    // point.
    QTest::newRow("not finite") << QVector<double>{inf, -inf, nan, 4} << QVector<double>{};
    QTest::newRow("given ticks beyond the largest double") << QVector<double>{3, 5} << QVector<double>{1e308, -1e308};
    QTest::newRow("given ticks and values both huge") << QVector<double>{1e308, -1e308} << QVector<double>{big, -big};
    // 5e-324 is the smallest positive double, so dividing it into steps rounds to 0, and a loop
    // adding such a step would never advance.
    QTest::newRow("smallest step") << QVector<double>{5e-324, 0} << QVector<double>{};
    // There is no span at all here, yet the axis must still end above its start.
    QTest::newRow("all zero") << QVector<double>{0, 0} << QVector<double>{};
}

void TestAreaChart::unusableSpansGiveABoundedAxis()
{
    QFETCH(QVector<double>, values);
    QFETCH(QVector<double>, ticks);
    AreaChartData d;
    // One category for each value, because the model counts points by their categories.
    for (int i = 0; i < values.size(); ++i)
        d.categories << QString::number(i);
    d.values = values;
    d.yTicks = ticks;
    AreaChartModel m;
    m.setViewport(QSizeF(300, 180));
    m.setData(d);
    verifyUsableAxis(m);
}

void TestAreaChart::longTickListIsThinned()
{
    AreaChartData d = week();
    d.yTicks.clear();
    // 5001 ticks from 0 to 50, far more than the model may keep.
    for (int i = 0; i <= 5000; ++i)
        d.yTicks << i * 0.01;
    AreaChartModel m;
    m.setData(d);
    verifyUsableAxis(m);
    // The ends of the given ticks stay, so the range is the service's.
    QCOMPARE(m.ticks().first(), 0.0);
    QCOMPARE(m.ticks().last(), 50.0);

    // A list that fits is drawn as given.
    d.yTicks = {0, 2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 22, 24};
    m.setData(d);
    QCOMPARE(m.ticks(), d.yTicks);
}

void TestAreaChart::repliesBeyondTheLargestDoubleStillDraw()
{
    // The statistics reply of the data tab and the weight trend reply, each with a span past the
    // largest double and no ticks of their own.
    const AreaChartData fasting =
        FastingChartData::fromStats(json(R"({"x_list":[{"dat":"a","sum":1e308},{"dat":"b","sum":-1e308}]})"));
    const AreaChartData weight = WeightTrendData::fromReply(
        json(R"({"data_list":[{"date":"a","average_weight":"1e308"},{"date":"b","average_weight":"-1.7e308"}]})"));
    // Here the only point is an ordinary 70 and the huge numbers come as ticks, in falling order.
    const AreaChartData weightTicks = WeightTrendData::fromReply(
        json(R"({"list":["1e308","-1e308"],"data_list":[{"date":"a","average_weight":"70"}]})"));
    for (const AreaChartData &d : {fasting, weight, weightTicks}) {
        AreaChartView view;
        view.resize(303, 180);
        view.setData(d);
        verifyUsableAxis(view.model());
        // Painting into an image needs no window. The pixels are not compared: what counts is that
        // painting comes to an end with such data.
        QImage image(view.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter painter(&image);
        view.paint(painter);
    }
}

void TestAreaChart::areaStartsAtTheFirstPoint_data()
{
    QTest::addColumn<int>("points");
    QTest::addColumn<double>("scroll");
    QTest::newRow("one point") << 1 << 0.0;
    QTest::newRow("a week from its start") << 7 << 0.0;
    // Far past the end on purpose, so the scroll is clamped to the last position.
    QTest::newRow("a week scrolled to its end") << 7 << 1e9;
    // The plot is 1500 wide and the view at most 303, so about categories 12 to 18 are in sight
    // and neither end of the data is.
    QTest::newRow("a month scrolled half way") << 30 << 600.0;
}

void TestAreaChart::areaStartsAtTheFirstPoint()
{
    QFETCH(int, points);
    QFETCH(double, scroll);
    AreaChartData d;
    for (int i = 0; i < points; ++i) {
        d.categories << QString::number(i);
        d.values << 10 + i % 5;
    }
    d.yTicks = {0, 6, 12, 18, 24};
    AreaChartView view;
    view.resize(303, 180);
    view.setData(d);
    // Has to follow setData, which moves the view to the right end.
    view.setScrollX(scroll);
    const AreaChartModel &m = view.model();
    // The paths are built for the visible indices only, so the area and the line must be given the
    // same range.
    const auto [first, last] = m.indexRange(m.scrollX(), m.scrollX() + m.viewport().width());
    // The fill begins and ends under the curve's end points: no edge sticks out beside them.
    const QRectF area = m.areaPath(first, last).boundingRect();
    const QRectF line = m.linePath(first, last).boundingRect();
    QCOMPARE(area.left(), line.left());
    QCOMPARE(area.right(), line.right());
    // The curve's true ends can be checked only when the first or last point is within the visible
    // range.
    if (first == 0)
        QCOMPARE(area.left(), m.xForIndex(0));
    if (last == m.count() - 1)
        QCOMPARE(area.right(), m.xForIndex(m.count() - 1));
}

void TestAreaChart::givenTicksWithoutPointsSpanThePlot()
{
    // No weights yet: the axis the service sends spans the plot, not squeezed by a stand-in 0.
    AreaChartModel m;
    m.setViewport(QSizeF(300, 180));
    AreaChartData d;
    d.yTicks = {60, 65, 70, 75};
    m.setData(d);
    QCOMPARE(m.yMin(), 60.0);
    QCOMPARE(m.yMax(), 75.0);
    // With a range of 60 to 75, the lowest tick lies on the bottom edge and the highest on the top
    // edge, though there is no point to draw.
    QCOMPARE(m.yForValue(60), m.plotBottom());
    QCOMPARE(m.yForValue(75), m.plotTop());
    QVERIFY(m.points().isEmpty());
}

QTEST_MAIN(TestAreaChart)
#include "tst_area_chart.moc"
