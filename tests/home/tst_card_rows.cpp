/*
 * Checks the calculations behind the home tab's cards, without any widget. A JSON reply is wrapped
 * in a PlanEntity and given to HomeCardRows::build together with the header height so far; the
 * result holds the rows, the meal lists and the new header height, which the other HomeCardRows
 * functions read. The histogram tests check HistogramGeometry alone, which turns hours into
 * rectangles in a column 165 points high.
 */
#include "home/HistogramGeometry.h"
#include "home/HomeCardRows.h"

#include <QJsonDocument>
#include <QTest>

namespace {
PlanEntity entity(const QByteArray &json)
{
    return PlanEntity(QJsonDocument::fromJson(json).object());
}
} // namespace

class TestCardRows final : public QObject
{
    Q_OBJECT

private slots:
    void rowsAndHeader_data();
    void rowsAndHeader();
    void headerKeepsPreviousHeight();
    void foodRow();
    void histogramBars_data();
    void histogramBars();
    void histogramMarker();
};

void TestCardRows::rowsAndHeader_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QStringList>("cells");
    QTest::addColumn<QStringList>("heights");
    QTest::addColumn<int>("header");

    const QString hist = "homeHistogramTableViewCell", one = "homeOneTableViewCell", food = "userPlanFoofTableViewCell",
                  pigu = "userPlanPiGuTableViewCell";
    QTest::newRow("mod 1 fasting, no status")
        << QByteArray(R"({"mod":"1","type":"1"})") << QStringList{one, pigu} << QStringList{"160", "410"} << 450;
    // A status with content adds 86 points to the middle card, 160 becoming 246. An empty object,
    // null or a plain string, as in later rows, adds nothing.
    QTest::newRow("mod 1 fasting, status")
        << QByteArray(R"({"mod":"1","type":"1","blood_glucose_status":{"name":"x"}})") << QStringList{one, pigu}
        << QStringList{"246", "410"} << 450;
    QTest::newRow("mod 2 eating") << QByteArray(R"({"mod":"2","type":"2","blood_glucose_status":{}})")
                                  << QStringList{hist, one, food} << QStringList{"270", "160", "410"} << 280;
    // Plan 17 wins over mod 2 for the header, 350 instead of 280, yet mod 2 still brings the
    // histogram row.
    QTest::newRow("plan 17 mod 2") << QByteArray(R"({"plan_id":"17","mod":"2","type":"1"})")
                                   << QStringList{hist, one, pigu} << QStringList{"270", "160", "410"} << 350;
    QTest::newRow("plan 17 number") << QByteArray(R"({"plan_id":17,"mod":1,"type":2})") << QStringList{one, food}
                                    << QStringList{"160", "410"} << 350;
    // A type other than 1 or 2 gets no third card, and the header keeps the 450 passed in.
    QTest::newRow("other type") << QByteArray(R"({"mod":"3","type":"5","blood_glucose_status":null})")
                                << QStringList{one} << QStringList{"160"} << 450;
    QTest::newRow("status not an object") << QByteArray(R"({"type":"1","blood_glucose_status":"x"})")
                                          << QStringList{one, pigu} << QStringList{"160", "410"} << 450;
}

void TestCardRows::rowsAndHeader()
{
    QFETCH(QByteArray, reply);
    const HomeCardRows::Result r = HomeCardRows::build(entity(reply), 450);
    QStringList cells, heights;
    for (const HomeCardRow &row : r.rows) {
        cells << row.cell;
        heights << row.height;
    }
    QTEST(cells, "cells");
    QTEST(heights, "heights");
    QTEST(r.headerHeight, "header");
}

void TestCardRows::headerKeepsPreviousHeight()
{
    // A week plan shrinks the header; a later day-plan reply leaves it as it was.
    const auto week = HomeCardRows::build(entity(R"({"mod":"2"})"), 450);
    // The week's 280 goes in as the previous height; with 450 here the test could not tell keeping
    // from resetting.
    const auto day = HomeCardRows::build(entity(R"({"mod":"1"})"), week.headerHeight);
    QCOMPARE(day.headerHeight, 280);
}

void TestCardRows::foodRow()
{
    const QByteArray reply = R"({"type":"2","diet_plan":[
        {"type":"1","num":"350","list":[{"name":"a"},{"name":"b"}]},
        {"type":"2","num":550,"list":[]},
        {"type":"4","num":"400","list":[{"name":"c"},{"name":"d"},{"name":"e"}]},
        {"type":"9","list":[{"name":"x"}]},
        {"type":"1","list":[{"name":"f"}]}]})";
    const PlanEntity e = entity(reply);
    const auto r = HomeCardRows::build(e, 450);
    // A later entry of the same type replaces the earlier one.
    QCOMPARE(HomeCardRows::foodRowHeight(r, 1), 270);
    QCOMPARE(HomeCardRows::foodRowHeight(r, 2), 200);
    QCOMPARE(HomeCardRows::foodRowHeight(r, 3), 410);
    QCOMPARE(HomeCardRows::foodRowHeight(r, 0), 0);
    QCOMPARE(HomeCardRows::foodRowHeight(r, 4), 0);
    // The subtitle still reads 350 from the first type "1" entry, though the meal list comes from
    // the later one, which has no num.
    QCOMPARE(HomeCardRows::foodSubtitle(e, 1), QStringLiteral("推荐摄入350千卡"));
    QCOMPARE(HomeCardRows::foodSubtitle(e, 2), QStringLiteral("推荐摄入550千卡"));
    const PlanEntity shortPlan = entity(R"({"type":"2","diet_plan":[{"type":"1","num":"300"}]})");
    QCOMPARE(HomeCardRows::foodSubtitle(shortPlan, 3), QStringLiteral("推荐摄入千卡"));
    QCOMPARE(HomeCardRows::foodSubtitle(shortPlan, 0), QStringLiteral("推荐摄入千卡"));

    // A fasting reply keeps the meal lists the screen had.
    const auto fasting = HomeCardRows::build(entity(R"({"type":"1"})"), 450, &r);
    // The previous result is handed in as the last argument; its three-item list comes from the
    // type "4" entry.
    QCOMPARE(fasting.wancan.size(), 3);
}

void TestCardRows::histogramBars_data()
{
    QTest::addColumn<int>("min");
    QTest::addColumn<int>("max");
    QTest::addColumn<QList<QRectF>>("bars");
    const double x = (20 - 6) / 2.0;
    // One hour is 165 / 24 = 6.875 points and hour 0 is at the bottom, so 12 to 20 starts at 165 -
    // 20 * 6.875 = 27.5 and is 8 * 6.875 = 55 high.
    QTest::newRow("12 to 20") << 12 << 20 << QList<QRectF>{QRectF(x, 27.5, 6, 55)};
    QTest::newRow("whole day") << 0 << 24 << QList<QRectF>{QRectF(x, 0, 6, 165)};
    QTest::newRow("clamped") << -5 << 30 << QList<QRectF>{QRectF(x, 0, 6, 165)};
    QTest::newRow("empty") << 8 << 8 << QList<QRectF>{};
    // A window past midnight gives the late piece first, 20 to 24 at the top, then 0 to 12 at the
    // bottom. A piece without height is dropped, as the next two rows show.
    QTest::newRow("across midnight") << 20 << 12 << QList<QRectF>{QRectF(x, 0, 6, 27.5), QRectF(x, 82.5, 6, 82.5)};
    QTest::newRow("until midnight") << 20 << 0 << QList<QRectF>{QRectF(x, 0, 6, 27.5)};
    QTest::newRow("from 24 to 8") << 24 << 8 << QList<QRectF>{QRectF(x, 110, 6, 55)};
}

void TestCardRows::histogramBars()
{
    QFETCH(int, min);
    QFETCH(int, max);
    QTEST(HistogramGeometry::bars(min, max, 20), "bars");
}

void TestCardRows::histogramMarker()
{
    // 08:30 puts the marker's bottom 58.4375 points above the column's bottom.
    const QRectF m = HistogramGeometry::marker(8, 30, 21);
    // 8.5 hours * 6.875 = 58.4375. QRectF::bottom() is y plus height, so no one-pixel correction
    // is needed.
    QCOMPARE(m.bottom(), 165 - 58.4375);
    QCOMPARE(m.size(), QSizeF(15, 18));
    QCOMPARE(m.center().x(), 10.5);
    QCOMPARE(HistogramGeometry::marker(0, 0, 21).bottom(), 165.0);
}

// This main creates no GUI application, so a test that needs a widget cannot be added here.
QTEST_GUILESS_MAIN(TestCardRows)
#include "tst_card_rows.moc"
