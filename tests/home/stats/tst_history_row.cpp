/*
 * Checks how HistoryRow::fromDict turns one JSON history record into the texts of a row. Two
 * data-driven tests feed it begin times and types of varying shape and compare the date parts and
 * the image name that come out; the last one passes a full record and compares its texts. The
 * tests share no state, so they can run in any order.
 */
#include "home/stats/HistoryRow.h"

#include <QJsonDocument>
#include <QTest>

class TestHistoryRow final : public QObject
{
    Q_OBJECT
private slots:
    void dateParts_data();
    void dateParts();
    void image_data();
    void image();
    void textsAsTheyAre();
};

void TestHistoryRow::dateParts_data()
{
    QTest::addColumn<QJsonValue>("begin");
    QTest::addColumn<QString>("year");
    QTest::addColumn<QString>("day");
    QTest::newRow("full") << QJsonValue("2023-05-07 12:00:00") << "2023-05"
                          << "07";
    QTest::newRow("date only") << QJsonValue("2023-05-07") << "2023-05"
                               << "07";
    // The day needs ten characters: "2023-05-7" has nine, so the first seven still give the year
    // text while the day stays empty.
    QTest::newRow("nine chars") << QJsonValue("2023-05-7") << "2023-05"
                                << "";
    QTest::newRow("year and month") << QJsonValue("2023-05") << "2023-05"
                                    << "";
    QTest::newRow("short") << QJsonValue("2023") << ""
                           << "";
    QTest::newRow("empty") << QJsonValue("") << ""
                           << "";
    QTest::newRow("null") << QJsonValue(QJsonValue::Null) << ""
                          << "";
    QTest::newRow("missing") << QJsonValue(QJsonValue::Undefined) << ""
                             << "";
}

void TestHistoryRow::dateParts()
{
    QFETCH(QJsonValue, begin);
    QFETCH(QString, year);
    QFETCH(QString, day);
    QJsonObject dict{{"title", "16:8"}};
    // Undefined stands for an absent key and is left out of the object, while Null goes in as a
    // value; both must end in empty texts.
    if (!begin.isUndefined())
        dict.insert("begin_time", begin);
    const HistoryRow row = HistoryRow::fromDict(dict);
    QCOMPARE(row.year, year);
    QCOMPARE(row.day, day);
}

void TestHistoryRow::image_data()
{
    QTest::addColumn<QJsonValue>("type");
    QTest::addColumn<QString>("image");
    QTest::newRow("text 1") << QJsonValue("1") << "history_duanshi";
    QTest::newRow("number 1") << QJsonValue(1) << "history_duanshi";
    QTest::newRow("2") << QJsonValue("2") << "history_jinshi";
    QTest::newRow("empty") << QJsonValue("") << "history_jinshi";
    QTest::newRow("missing") << QJsonValue(QJsonValue::Undefined) << "history_jinshi";
    // The type is compared untrimmed, so "1 " gets the same image as an empty or missing type.
    QTest::newRow("1 with blank") << QJsonValue("1 ") << "history_jinshi";
}

void TestHistoryRow::image()
{
    QFETCH(QJsonValue, type);
    QFETCH(QString, image);
    QJsonObject dict;
    if (!type.isUndefined())
        dict.insert("type", type);
    QCOMPARE(HistoryRow::fromDict(dict).imageName, image);
}

void TestHistoryRow::textsAsTheyAre()
{
    const HistoryRow row = HistoryRow::fromDict(QJsonDocument::fromJson(R"({
        "title": "<i>16:8 断食</i>", "begin_time": "2023-05-07 12:00:00", "end_time": "2023-05-08 04:00:00",
        "total_time": 16.5, "type": "1"})")
                                                    .object());
    QCOMPARE(row.title, QString("<i>16:8 断食</i>"));
    QCOMPARE(row.beginTime, QString("2023-05-07 12:00:00"));
    QCOMPARE(row.endTime, QString("2023-05-08 04:00:00"));
    // A numeric total is written with two decimals: 16.5 becomes "16.50".
    QCOMPARE(row.totalTime, QString("16.50"));
}

QTEST_MAIN(TestHistoryRow)
#include "tst_history_row.moc"
