// Rules of the weight tab that need no screen: the progress marker, the BMI band colours, the trend
// chart built from a reply, what the tab keeps from the BMI reply and the dated sheet's days.
#include "core/ui/UIColorHex.h"
#include "fakes/MockClock.h"
#include "platform/ui/Button.h"
#include "platform/ui/chart/AreaChartView.h"
#include "record/weight/WeightBmiBand.h"
#include "record/weight/WeightBmiReply.h"
#include "record/weight/WeightProgressModel.h"
#include "record/weight/WeightRecordDates.h"
#include "record/weight/WeightTrendData.h"
#include "record/weight/weightThreeView.h"
#include "record/weight/weightTwoView.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QTest>

namespace {
// Text that does not parse gives an empty object instead of an error, so a typo in a literal shows
// up as a reply with no fields.
QJsonObject json(const char *text)
{
    return QJsonDocument::fromJson(QByteArray(text)).object();
}
} // namespace

// Qt Test runs the private slots in the order they are declared and calls a slot with the _data
// suffix first to fill the rows of its namesake. The class has no fields: each test builds its own
// cards and clocks, so the tests do not depend on one another.
class TestWeightRules final : public QObject
{
    Q_OBJECT

private slots:
    void progressMarker_data();
    void progressMarker();
    void bandColors_data();
    void bandColors();
    void unknownBandKeepsCardColors();
    void trendChart();
    void trendChartEmptyAndSwitching();
    void longTrendKeepsTheNewestYear();
    void bmiReplyReading_data();
    void bmiReplyReading();
    void dateRange_data();
    void dateRange();
    void dayList_data();
    void dayList();
    void recordAt();
};

// The rows fix three things at once: which marker shows, where it stands and how full the bar is.
// The percentage is used when it can be read as a finite number; otherwise the share comes from
// the three weights as (initial - current) / (initial - target).
void TestWeightRules::progressMarker_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<int>("marker");      // WeightProgressModel::Marker
    QTest::addColumn<double>("position"); // progressX for Left/Right, the centre for Middle
    QTest::addColumn<double>("bar");
    const int L = int(WeightProgressModel::Marker::Left);
    const int M = int(WeightProgressModel::Marker::Middle);
    const int R = int(WeightProgressModel::Marker::Right);
    // Screen width 375: the right end is 375 - 101, the middle centre (375 - 48) * p.
    QTest::newRow("85 right") << QByteArray(R"({"percentage":"85"})") << R << 274.0 << 0.85;
    QTest::newRow("10 left") << QByteArray(R"({"percentage":"10"})") << L << 0.0 << 0.10;
    QTest::newRow("80 counts as above") << QByteArray(R"({"percentage":"80"})") << R << 274.0 << 0.80;
    // 20 already belongs to the middle while 10 is still left, and 80 is already right. The centre
    // is 327 * 0.2 = 65.4; the 0.2f allows for a share held as a float.
    QTest::newRow("20 middle") << QByteArray(R"({"percentage":"20"})") << M << 327.0 * double(0.2f) << 0.20;
    QTest::newRow("decimals") << QByteArray(R"({"percentage":"50.5"})") << M << 327.0 * double(0.505f) << 0.505;
    QTest::newRow("number") << QByteArray(R"({"percentage":85})") << R << 274.0 << 0.85;
    // The clamp shows in the bar, which stops at 1.0, while the marker stays at the right end as
    // for any share from 80 up.
    QTest::newRow("above 100 clamps the bar") << QByteArray(R"({"percentage":"150"})") << R << 274.0 << 1.0;
    QTest::newRow("negative clamps the bar") << QByteArray(R"({"percentage":"-30"})") << L << 0.0 << 0.0;
    QTest::newRow("garbage, no weights") << QByteArray(R"({"percentage":"abc"})") << L << 0.0 << 0.0;
    // Qt's text to number conversion accepts "nan" and "inf" as valid, so a successful conversion
    // alone does not make a percentage usable. Here the weights give (70 - 65) / (70 - 60) = 0.5,
    // and the centre is 327 * 0.5 = 163.5.
    QTest::newRow("nan from weights")
        << QByteArray(R"({"percentage":"nan","initial_weight":"70","current_weight":"65","target_weight":"60"})") << M
        << 163.5 << 0.5;
    QTest::newRow("inf from weights")
        << QByteArray(R"({"percentage":"inf","initial_weight":"70","current_weight":"70","target_weight":"60"})") << L
        << 0.0 << 0.0;
    // (70 - 62) / (70 - 60) = 0.8, so a share worked out from the weights meets the same limit for
    // the right marker as a percentage of 80.
    QTest::newRow("missing from weights")
        << QByteArray(R"({"initial_weight":"70.0","current_weight":"62.0","target_weight":"60.0"})") << R << 274.0
        << 0.8;
    // Initial minus target is 0 here and cannot be divided by. The share is then all or nothing: 1
    // when the current weight is at the target, 0 in the next row where it is 62.5 against 60.
    QTest::newRow("equal initial and target, reached")
        << QByteArray(R"({"initial_weight":"60","current_weight":"60","target_weight":"60"})") << R << 274.0 << 1.0;
    QTest::newRow("equal initial and target, not reached")
        << QByteArray(R"({"initial_weight":"60","current_weight":"62.5","target_weight":"60"})") << L << 0.0 << 0.0;
    // For a goal of gaining weight both differences are negative and the signs cancel: (50 - 53) /
    // (50 - 56) = 0.5.
    QTest::newRow("target above initial")
        << QByteArray(R"({"initial_weight":"50","current_weight":"53","target_weight":"56"})") << M << 163.5 << 0.5;
    QTest::newRow("nothing") << QByteArray("{}") << L << 0.0 << 0.0;
}

void TestWeightRules::progressMarker()
{
    QFETCH(QByteArray, reply);
    QFETCH(int, marker);
    QFETCH(double, position);
    QFETCH(double, bar);
    const WeightProgressModel m = WeightProgressModel::fromReply(QJsonDocument::fromJson(reply).object(), 375);
    QCOMPARE(int(m.marker()), marker);
    // The position has two sources: a middle marker is placed by its centre, the end markers by
    // progressX, so the marker decides which one the row's number is compared with.
    const double actual = m.marker() == WeightProgressModel::Marker::Middle ? m.centerX() : m.progressX();
    // A fixed tolerance is used because QCOMPARE on doubles allows only a tiny relative
    // difference, which float rounding in the position can exceed. The actual number is printed
    // when the check fails.
    QVERIFY2(qAbs(actual - position) < 1e-3, qPrintable(QString::number(actual)));
    QVERIFY2(qAbs(m.barValue() - bar) < 1e-3, qPrintable(QString::number(m.barValue())));
}

// An empty value colour means that no band may be found for the name. The two heaviest bands are
// the ones whose badge colour differs from the value colour.
void TestWeightRules::bandColors_data()
{
    QTest::addColumn<QString>("band");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("badge");
    QTest::newRow("light") << "体重过轻"
                           << "#23E1FF"
                           << "#23E1FF";
    QTest::newRow("normal") << "正常体重"
                            << "#00BF84"
                            << "#00BF84";
    QTest::newRow("over") << "超重"
                          << "#FFC117"
                          << "#FFC117";
    QTest::newRow("heavy") << "重度超重"
                           << "#FF8000"
                           << "#F03B0F";
    QTest::newRow("severe") << "严重超重"
                            << "#FF8000"
                            << "#F03B0F";
    QTest::newRow("unknown") << "肥胖"
                             << ""
                             << "";
    // Names are matched exactly: one leading blank is enough to make a known name unknown.
    QTest::newRow("padded name is not a band") << " 超重"
                                               << ""
                                               << "";
    QTest::newRow("empty") << ""
                           << ""
                           << "";
}

void TestWeightRules::bandColors()
{
    QFETCH(QString, band);
    QFETCH(QString, value);
    QFETCH(QString, badge);
    const auto colors = WeightBmiBand::forName(band);
    // A lookup that finds nothing must say so through the empty optional and not hand out a
    // default colour, since the card relies on the difference to keep the colours it has.
    QCOMPARE(colors.has_value(), !value.isEmpty());
    if (colors) {
        QCOMPARE(colors->valueColor, colorWithHexString(value));
        QCOMPARE(colors->badgeColor, colorWithHexString(badge));
    }
}

void TestWeightRules::unknownBandKeepsCardColors()
{
    // One card takes both replies in turn. The first gives it the colours of a known band, so that
    // the second, with an unknown name, has something to keep.
    weightThreeView card(QRect(0, 0, 351, 168));
    card.setDict(json(R"({"target":"29.1","content":"重度超重"})"));
    QCOMPARE(card.bmiLabel()->text(), QStringLiteral("29.1"));
    QCOMPARE(card.jiaobiaolabel()->text(), QStringLiteral("重度超重"));
    QCOMPARE(card.valueColor(), colorWithHexString("#FF8000"));
    QCOMPARE(card.badgeColor(), colorWithHexString("#F03B0F"));
    // The search is case-sensitive, so the style sheet has to hold the colour in lower case, as
    // QColor::name() writes it.
    QVERIFY(card.bmiLabel()->styleSheet().contains(QStringLiteral("#ff8000")));

    // The target may also come as a number, and 30.25 must keep both decimals. The name contains
    // tags to show that text from a reply is displayed as it is: a QLabel left on its automatic
    // format would render them as bold.
    card.setDict(json(R"({"target":30.25,"content":"<b>肥胖</b>"})"));
    QCOMPARE(card.bmiLabel()->text(), QStringLiteral("30.25"));
    QCOMPARE(card.jiaobiaolabel()->text(), QStringLiteral("<b>肥胖</b>"));
    QCOMPARE(card.jiaobiaolabel()->textFormat(), Qt::PlainText);
    QCOMPARE(card.valueColor(), colorWithHexString("#FF8000"));
    QCOMPARE(card.badgeColor(), colorWithHexString("#F03B0F"));

    int runs = 0;
    card.addRecordButtonClick(); // no callback: nothing happens
    card.weightThreeViewblock = [&runs] { ++runs; };
    card.addRecordButtonClick();
    QCOMPARE(runs, 1);
}

// A point counts only when its weight can be read, and it is dropped together with its date, so
// categories and values keep the same length and stay matched by index. Of five points "kg" and
// the missing weight fall out, leaving three; " 67.9 " is read despite its blanks. In the tick
// list "x" and null fall out the same way.
void TestWeightRules::trendChart()
{
    const AreaChartData d = WeightTrendData::fromReply(json(R"({
        "list":["66","68.5",70,"x",null],
        "data_list":[{"date":"02-28","average_weight":"69.1"},
                     {"date":"02-29","average_weight":"kg"},
                     {"date":"03-01","average_weight":68.5},
                     {"date":"03-02"},
                     {"date":"03-03","average_weight":" 67.9 "}]})"));
    QCOMPARE(d.yTicks, (QVector<double>{66, 68.5, 70}));
    QCOMPARE(d.categories, (QStringList{"02-28", "03-01", "03-03"}));
    QCOMPARE(d.values, (QVector<double>{69.1, 68.5, 67.9}));
    QCOMPARE(d.valueSuffix, QStringLiteral("kg"));
    QCOMPARE(d.lineColor, QColor(39, 206, 153));
}

void TestWeightRules::longTrendKeepsTheNewestYear()
{
    // Both lists are far longer than the chart keeps, and they are cut at different ends. Points
    // lose their oldest entries: 5000 - 366 = 4634 is the first date left. Ticks keep their first
    // 20, starting at 40.
    QJsonArray ticks;
    QJsonArray points;
    for (int i = 0; i < 5000; ++i) {
        ticks.append(QString::number(40 + i));
        points.append(QJsonObject{{"date", QString::number(i)}, {"average_weight", "60.5"}});
    }
    const AreaChartData d = WeightTrendData::fromReply(QJsonObject{{"list", ticks}, {"data_list", points}});
    QCOMPARE(d.categories.size(), 366);
    QCOMPARE(d.categories.first(), QStringLiteral("4634"));
    QCOMPARE(d.categories.last(), QStringLiteral("4999"));
    QCOMPARE(d.values.size(), 366);
    QCOMPARE(d.yTicks.size(), 20);
    QCOMPARE(d.yTicks.first(), 40.0);
}

void TestWeightRules::trendChartEmptyAndSwitching()
{
    weightTwoView card(QRect(0, 0, 351, 264));
    int picked = 0;
    QList<int> calls;
    // The callback receives the number of the button counted from 1, as the expected calls 3 and 2
    // further down show.
    card.weightTwoViewbuttonBlock = [&](int i) {
        ++picked;
        calls << i;
    };
    card.setUI();
    QVERIFY(card.oneButton()->isSelected());

    QJsonArray points;
    // Twelve points from 03-01 to 03-12, falling by 0.3 from 70.0 to 66.7. The index is padded to
    // two digits to match the month-day form.
    for (int i = 0; i < 12; ++i)
        points.append(QJsonObject{{"date", QStringLiteral("03-%1").arg(i + 1, 2, 10, QLatin1Char('0'))},
                                  {"average_weight", QString::number(70 - i * 0.3, 'f', 1)}});
    card.setDict(QJsonObject{{"list", QJsonArray{"66", "68", "70"}}, {"data_list", points}});
    const AreaChartModel &model = card.chartView()->model();
    QCOMPARE(model.count(), 12);
    // 600 for 12 points comes to 50 a point, which is wider than the card's 351, so the chart has
    // to scroll.
    QCOMPARE(model.minimumPlotWidth(), 600.0);
    QCOMPARE(model.scrollX(), model.maxScrollX()); // opens at the newest point
    // Without this check the line before would also pass with both values at 0, that is, for a
    // chart that cannot scroll at all.
    QVERIFY(model.maxScrollX() > 0);

    // An empty reply must replace the earlier chart: no point and no reserved width may remain
    // from the twelve above.
    card.setDict(json(R"({"list":[],"data_list":[]})"));
    QCOMPARE(card.chartView()->model().count(), 0);
    QCOMPARE(card.chartView()->model().minimumPlotWidth(), 0.0);

    card.oneButton()->click(); // already selected: nothing
    QCOMPARE(picked, 0);
    // Three clicks but two calls: the second click on the middle button finds it selected already
    // and must not report again.
    card.threeButton()->click();
    card.twoButton()->click();
    card.twoButton()->click();
    QCOMPARE(calls, (QList<int>{3, 2}));
    QVERIFY(card.twoButton()->isSelected());
    QVERIFY(!card.oneButton()->isSelected());
    QVERIFY(!card.threeButton()->isSelected());
}

// The two fields are read with different strictness. The begin date is taken from text alone and
// is otherwise empty; the height may be text or a number and falls back to 180 when it is missing
// or blank.
void TestWeightRules::bmiReplyReading_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QString>("beginDate");
    QTest::addColumn<QString>("height");
    QTest::newRow("text") << QByteArray(R"({"begin_date":"01-01"})") << "01-01"
                          << "180";
    // 101 could be mistaken for 01-01 with its zeros lost; a number is not turned into a date.
    QTest::newRow("number") << QByteArray(R"({"begin_date":101})") << ""
                            << "180";
    QTest::newRow("null") << QByteArray(R"({"begin_date":null})") << ""
                          << "180";
    QTest::newRow("list") << QByteArray(R"({"begin_date":["01-01"]})") << ""
                          << "180";
    QTest::newRow("object") << QByteArray(R"({"begin_date":{"d":"01-01"}})") << ""
                            << "180";
    QTest::newRow("missing") << QByteArray("{}") << ""
                             << "180";
    QTest::newRow("height sent") << QByteArray(R"({"begin_date":"02-10","height":"172"})") << "02-10"
                                 << "172";
    QTest::newRow("height number") << QByteArray(R"({"height":165})") << ""
                                   << "165";
    QTest::newRow("height blank") << QByteArray(R"({"height":" "})") << ""
                                  << "180";
}

void TestWeightRules::bmiReplyReading()
{
    QFETCH(QByteArray, reply);
    const QJsonObject data = QJsonDocument::fromJson(reply).object();
    // QTEST compares with the column of the given name in the current row, so the expected values
    // need no QFETCH.
    QTEST(WeightBmiReply::beginDate(data), "beginDate");
    QTEST(WeightBmiReply::height(data), "height");
}

// Both ends belong to the range. From 01-01 to 03-05 that makes 31 + 29 + 5 = 65 days in 2024 and
// 31 + 28 + 5 = 64 in 2023. A start after the end, or a text that is no full, existing date, gives
// an empty list.
void TestWeightRules::dateRange_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    QTest::addColumn<int>("count");
    QTest::newRow("leap year") << "2024-01-01"
                               << "2024-03-05" << 65;
    QTest::newRow("common year") << "2023-01-01"
                                 << "2023-03-05" << 64;
    QTest::newRow("one day") << "2024-03-05"
                             << "2024-03-05" << 1;
    QTest::newRow("start after end") << "2024-03-06"
                                     << "2024-03-05" << 0;
    QTest::newRow("over the year end") << "2023-12-30"
                                       << "2024-01-02" << 4;
    QTest::newRow("no such day") << "2023-02-29"
                                 << "2023-03-05" << 0;
    QTest::newRow("garbage") << "01-01"
                             << "2024-03-05" << 0;
}

void TestWeightRules::dateRange()
{
    QFETCH(QString, start);
    QFETCH(QString, end);
    QFETCH(int, count);
    // Declared before the scope object that is given it, so it is destroyed after that object.
    MockClock clock;
    ScopedClock scoped(clock);
    const QList<QDateTime> days = WeightRecordDates::getDatesWithStartDate(start, end);
    QCOMPARE(days.size(), count);
    // first() and last() must not be called on an empty list, so the rows expecting 0 stop at the
    // size check.
    if (count > 0) {
        QCOMPARE(days.first().date(), QDate::fromString(start, Qt::ISODate));
        QCOMPARE(days.last().date(), QDate::fromString(end, Qt::ISODate));
        // Neighbours exactly one day apart rule out gaps and repeated days, which the count and
        // the two ends alone would not.
        for (int i = 1; i < days.size(); ++i)
            QCOMPARE(days.at(i - 1).date().daysTo(days.at(i).date()), 1);
    }
}

// The begin date is a month and day without a year, and the year is taken from today: "01-01"
// starts at 2024-01-01 in one row and 2023-01-01 in another. The list is therefore never empty in
// these rows, and its last entry is today.
void TestWeightRules::dayList_data()
{
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QString>("beginDate");
    QTest::addColumn<int>("count");
    QTest::addColumn<QDate>("first");
    QTest::newRow("leap year") << QDate(2024, 3, 5) << "01-01" << 65 << QDate(2024, 1, 1);
    QTest::newRow("common year") << QDate(2023, 3, 5) << "01-01" << 64 << QDate(2023, 1, 1);
    QTest::newRow("today") << QDate(2024, 3, 5) << "03-05" << 1 << QDate(2024, 3, 5);
    // Days the list cannot start from leave today alone to choose.
    QTest::newRow("later in the year") << QDate(2024, 3, 5) << "12-01" << 1 << QDate(2024, 3, 5);
    QTest::newRow("missing") << QDate(2024, 3, 5) << "" << 1 << QDate(2024, 3, 5);
    // "02-29" is a valid text but not a day of 2023, the year it is completed with.
    QTest::newRow("not a day") << QDate(2023, 3, 5) << "02-29" << 1 << QDate(2023, 3, 5);
    QTest::newRow("full date") << QDate(2024, 3, 5) << "2024-01-01" << 1 << QDate(2024, 3, 5);
}

void TestWeightRules::dayList()
{
    QFETCH(QDate, today);
    QFETCH(QString, beginDate);
    QFETCH(int, count);
    QFETCH(QDate, first);
    // Half an hour before midnight, so a list that rounds up or counts by elapsed time could run
    // into the next day.
    MockClock clock(QDateTime(today, QTime(23, 30), QTimeZone("Asia/Shanghai")));
    ScopedClock scoped(clock);
    const QList<QDateTime> days = WeightRecordDates::dayList(beginDate, clock.now());
    QCOMPARE(days.size(), count);
    QCOMPARE(days.first().date(), first);
    QCOMPARE(days.last().date(), today);
}

void TestWeightRules::recordAt()
{
    MockClock clock(QDateTime(QDate(2024, 3, 5), QTime(9, 41, 27), QTimeZone("Asia/Shanghai")));
    ScopedClock scoped(clock);
    QCOMPARE(WeightRecordDates::recordAt(QDateTime(QDate(2024, 1, 2), QTime(0, 0), QTimeZone("Asia/Shanghai"))),
             QStringLiteral("2024-01-02 00:00:00"));
    // The day is the device's: just after midnight on New Year in Shanghai while UTC is still in the old year.
    const QDateTime newYear(QDate(2025, 1, 1), QTime(0, 5, 31), QTimeZone("Asia/Shanghai"));
    // The argument is 2024-12-31 16:05:31 in UTC, so formatting it without conversion would give
    // the wrong day and year. The seconds are written as 00, not as the 31 passed in.
    QCOMPARE(WeightRecordDates::recordAt(newYear.toUTC()), QStringLiteral("2025-01-01 00:05:00"));
    // The year is the chosen day's, whenever the sheet is saved.
    clock.setNow(newYear);
    QCOMPARE(WeightRecordDates::recordAt(QDateTime(QDate(2024, 12, 30), QTime(23, 58), QTimeZone("Asia/Shanghai"))),
             QStringLiteral("2024-12-30 23:58:00"));
}

// The test class is declared in this .cpp, so moc's output for it has to be included here, after
// the class.
QTEST_MAIN(TestWeightRules)
#include "tst_weight_rules.moc"
