/*
 * Checks the strip's arithmetic and the reading of the status on their own, without building a
 * page. StageStripLayout gets a stage count and a strip width and yields frames, content size and
 * scroll offsets. BloodSugarStage turns the status JSON into stages and a current index, where -1
 * means that no stage is current. The expected numbers match those of the page's tests, so a
 * change to the layout has to be made in both.
 */
#include "home/stage/BloodSugarStage.h"
#include "home/stage/StageStripLayout.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

class TestStageStrip final : public QObject
{
    Q_OBJECT
private slots:
    void fiveStagesGeometry();
    void scrollOffset_data();
    void scrollOffset();
    void currentIndex_data();
    void currentIndex();
    void stageTexts();
};

void TestStageStrip::fiveStagesGeometry()
{
    // The strip is the screen width less 24, so 351. Frames start at 12 and repeat every 112; the
    // last is 10 narrower because its arrow is hidden.
    const StageStripLayout strip(5, 375 - 24);
    const double xs[] = {12, 124, 236, 348, 460};
    for (int i = 0; i < 5; ++i) {
        QCOMPARE(strip.itemFrame(i).x(), xs[i]);
        QCOMPARE(strip.itemFrame(i).height(), 108.0);
        QCOMPARE(strip.itemFrame(i).width(), i == 4 ? 90.0 : 100.0);
        QCOMPARE(strip.arrowHidden(i), i == 4);
    }
    QCOMPARE(strip.contentSize(), QSizeF(550, 108));
    QCOMPARE(strip.maxOffset(), 199.0);

    // Without stages the content is empty and both offsets are 0, not the -351 that content width
    // minus strip width would give.
    const StageStripLayout empty(0, 351);
    QVERIFY(empty.contentSize().isEmpty());
    QCOMPARE(empty.maxOffset(), 0.0);
    QCOMPARE(empty.offsetForStage(0), 0.0);
}

void TestStageStrip::scrollOffset_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<double>("width");
    QTest::addColumn<int>("stage");
    QTest::addColumn<double>("offset");
    // Middle of the stage less half the strip: 236 + 50 - 175.5 = 110.5. For the last one 329.5 is
    // cut to 199, and for the first -113.5 is raised to 0.
    QTest::newRow("third of five centred") << 5 << 351.0 << 2 << 110.5;
    QTest::newRow("last of five at the end") << 5 << 351.0 << 4 << 199.0;
    QTest::newRow("first of five at the start") << 5 << 351.0 << 0 << 0.0;
    // Content narrower than the strip gets a negative offset: its stages sit at the right.
    QTest::newRow("two stages, the second") << 2 << 351.0 << 1 << -137.0;
    QTest::newRow("two stages, the first") << 2 << 351.0 << 0 << -137.0;
    // A single stage is also the last, so it is 90 wide: 12 + 90 - 351 = -249.
    QTest::newRow("one stage") << 1 << 351.0 << 0 << -249.0;
    QTest::newRow("three stages") << 3 << 351.0 << 2 << -25.0;
    QTest::newRow("index outside") << 5 << 351.0 << 7 << 0.0;
    // Stage 5 starts at 12 + 5 * 112 = 572; 572 + 50 - 366 / 2 = 439, below the maximum of 886 -
    // 366 = 520.
    QTest::newRow("tall screen width") << 8 << 390.0 - 24 << 5 << 439.0;
}

void TestStageStrip::scrollOffset()
{
    QFETCH(int, count);
    QFETCH(double, width);
    QFETCH(int, stage);
    QFETCH(double, offset);
    const StageStripLayout strip(count, width);
    QCOMPARE(strip.offsetForStage(stage), offset);
    // The maximum holds on narrow strips too, where it is negative and takes precedence over the
    // lower limit of 0.
    QVERIFY(strip.offsetForStage(stage) <= strip.maxOffset());
}

void TestStageStrip::currentIndex_data()
{
    QTest::addColumn<QByteArray>("status");
    QTest::addColumn<int>("index");
    QTest::newRow("text") << QByteArray(R"({"icon_index": "2"})") << 2;
    QTest::newRow("number") << QByteArray(R"({"icon_index": 4})") << 4;
    // With five stages the valid indices are 0 to 4, so 5 is the first one refused.
    QTest::newRow("past the end") << QByteArray(R"({"icon_index": "5"})") << -1;
    QTest::newRow("negative") << QByteArray(R"({"icon_index": "-1"})") << -1;
    // Like any whole-number text, what is not a number reads as 0: the first stage is current.
    QTest::newRow("missing") << QByteArray(R"({})") << 0;
    QTest::newRow("blank") << QByteArray(R"({"icon_index": ""})") << 0;
    QTest::newRow("spaces") << QByteArray(R"({"icon_index": "  "})") << 0;
    QTest::newRow("null") << QByteArray(R"({"icon_index": null})") << 0;
    QTest::newRow("not a number") << QByteArray(R"({"icon_index": "abc"})") << 0;
    // Digits are read up to the first other character, so "3rd" gives 3.
    QTest::newRow("leading digits") << QByteArray(R"({"icon_index": "3rd"})") << 3;
}

void TestStageStrip::currentIndex()
{
    QFETCH(QByteArray, status);
    QFETCH(int, index);
    QCOMPARE(BloodSugarStage::currentIndex(QJsonDocument::fromJson(status).object(), 5), index);
}

void TestStageStrip::stageTexts()
{
    const QJsonObject status = QJsonDocument::fromJson(R"({
        "icon_index": "1",
        "icon_list": [
            {"name": "血糖上升", "duration_time": "0-4小时", "content": "进食后血糖升高。", "icon": "a", "icon_non": "a0"},
            {"name": "血糖下降", "duration_time": "4-8小时", "content": "<b>胰岛素</b>回落", "icon": "b", "icon_non": "b0"},
            "junk",
            {"name": 3}
        ]})")
                                   .object();
    const QVector<BloodSugarStage> stages = BloodSugarStage::listFromStatus(status);
    // The text entry and the incomplete object are kept, so later stages do not move up and
    // icon_index still points at the right one.
    QCOMPARE(stages.size(), 4);
    QCOMPARE(stages[1].nameText(), QString("血糖下降 4-8小时"));
    QCOMPARE(stages[1].contentText(), QString(" <b>胰岛素</b>回落"));
    QCOMPARE(stages[1].icon, QString("b"));
    QCOMPARE(stages[1].iconNon, QString("b0"));
    // Entries that are not objects, or lack keys, read as empty texts.
    QCOMPARE(stages[2].nameText(), QString(" "));
    // A number given as the name is read as its text.
    QCOMPARE(stages[3].name, QString("3"));
    QVERIFY(BloodSugarStage::listFromStatus(QJsonObject{{"icon_list", "x"}}).isEmpty());
}

QTEST_MAIN(TestStageStrip)
#include "tst_stage_strip.moc"
