/*
 * Checks how a record-info reply becomes the day shown by the tab, above all when parts of it are
 * missing or of the wrong type. Each data row pairs JSON text with an expected day; the test
 * parses the text, hands the object to RecordDayData::fromData() and compares the outcome. Since
 * the day offers its records through list objects, read() first copies them into a plain ReadDay
 * that can be compared and printed.
 */
#include "record/RecordDayData.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QTest>

namespace {
// A day with every record of its lists read.
struct ReadDay
{
    QString waterDone;
    QString waterGoal;
    QString stepTarget;
    QList<DietRecord> diet;
    QList<BodyRecord> body;

    // Compares member by member, so a new field is compared at once; toString() has to be extended
    // by hand to print it.
    friend bool operator==(const ReadDay &, const ReadDay &) = default;
};

template <typename Record> QList<Record> readAll(const RecordList<Record> &list)
{
    QList<Record> records;
    // Going through size() and at() makes the list produce each record, so the reading of single
    // entries is tested as well.
    for (qsizetype i = 0; i < list.size(); ++i)
        records.append(list.at(i));
    return records;
}

ReadDay read(const RecordDayData &day)
{
    return ReadDay{day.waterDone, day.waterGoal, day.stepTarget, readAll(day.diet), readAll(day.body)};
}

// What a failed comparison prints: every part of the day.
char *toString(const ReadDay &day)
{
    const auto images = [](const RecordImages &urls) {
        // A record has exactly three picture slots; an empty one prints as nothing between the
        // bars, as in [a||c].
        return QStringLiteral("[%1|%2|%3]").arg(urls[0], urls[1], urls[2]);
    };
    QString text = QStringLiteral("water %1/%2 steps %3\n").arg(day.waterDone, day.waterGoal, day.stepTarget);
    for (const DietRecord &r : day.diet)
        text += QStringLiteral("diet {%1 %2}\n").arg(r.createdAt, images(r.images));
    // Passing all texts to one arg() call fills the places in a single pass, so a "%1" inside a
    // record's content is not replaced in turn.
    for (const BodyRecord &r : day.body)
        text += QStringLiteral("body {%1 %2 %3 %4 (%5) %6}\n")
                    .arg(r.createdAt, r.title, r.moodUrl, r.content, r.states.join(QLatin1Char(',')), images(r.images));
    // QTest frees the returned text with delete[], so it must be a copy made by qstrdup() and not
    // a pointer into the temporary byte array.
    return qstrdup(text.toUtf8().constData());
}
} // namespace

// Lets ReadDay be used as a test data column. The macro has to stand outside the unnamed
// namespace.
Q_DECLARE_METATYPE(ReadDay)

class TestRecordDayData final : public QObject
{
    Q_OBJECT

private:
    // A day with empty lists, for rows about the numbers only. It is not a slot, so QTest does not
    // take it for a test.
    static ReadDay water(const QString &done, const QString &goal, const QString &steps)
    {
        return ReadDay{done, goal, steps, {}, {}};
    }

private slots:
    // A record-info reply's data read into the day the tab shows, every record of its lists read.
    void readsTheDay_data();
    void readsTheDay()
    {
        QFETCH(QByteArray, json);
        QFETCH(ReadDay, expected);
        QJsonParseError error;
        const QJsonObject data = QJsonDocument::fromJson(json, &error).object();
        // Broken JSON would give an empty object, which reads as an empty day; without this check
        // a typo in a row expecting ReadDay() would pass unnoticed.
        QVERIFY2(error.error == QJsonParseError::NoError, qPrintable(error.errorString()));
        QCOMPARE(read(RecordDayData::fromData(data)), expected);
    }
};

// Each row: a reply and the day the tab is to show from it.
void TestRecordDayData::readsTheDay_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<ReadDay>("expected");

    {
        ReadDay day = water("500", "2000", "12000");
        // The null picture leaves its slot empty, so the third stays third and does not move up.
        day.diet = {DietRecord{"2024-03-14 08:20", {"http://x/a.jpg", "", "http://x/c.jpg"}},
                    DietRecord{"2024-03-14 12:30", {}}};
        day.body = {BodyRecord{"2024-03-14 21:00",
                               "开心",
                               "http://x/m.png",
                               "<b>不错</b>",
                               {"精力充沛", "睡得好"},
                               {"http://x/p.jpg", "", ""}}};
        QTest::newRow("every part, as texts") << QByteArray(R"({"water_list":{"finish_num":"500","water_total":"2000"},
                "step_list":{"target_bushu":"12000"},
                "diet_record":[{"created_at":"2024-03-14 08:20",
                                "image_info":["http://x/a.jpg",null,"http://x/c.jpg"]},
                               {"created_at":"2024-03-14 12:30","image_info":[]}],
                "physical_record":[{"created_at":"2024-03-14 21:00","title":"开心","mode_url":"http://x/m.png",
                                    "content":"<b>不错</b>","content_info":["精力充沛","睡得好"],
                                    "image_info":["http://x/p.jpg"]}]})")
                                              << day;
    }
    QTest::newRow("numbers given as numbers")
        << QByteArray(R"({"water_list":{"finish_num":2500,"water_total":2000},"step_list":{"target_bushu":8000}})")
        << water("2500", "2000", "8000");
    // A JSON number with a fraction gets two decimals, 250.5 becoming "250.50", while a text such
    // as "2000.5" is kept as it came.
    QTest::newRow("numbers with a fraction") << QByteArray(R"({"water_list":{"finish_num":250.5,"water_total":"2000.5"},
                          "step_list":{"target_bushu":7999.5}})")
                                             << water("250.50", "2000.5", "7999.50");
    QTest::newRow("nothing") << QByteArray("{}") << ReadDay();
    QTest::newRow("parts missing inside")
        << QByteArray(R"({"water_list":{"water_total":"2000"},"step_list":{}})") << water("", "2000", "");
    QTest::newRow("parts null")
        << QByteArray(R"({"water_list":null,"step_list":null,"diet_record":null,"physical_record":null})") << ReadDay();
    // A part of the wrong type counts as missing: the text "500/2000" is not taken apart, and a
    // lone object is not read as a list of one.
    QTest::newRow("parts of the wrong type")
        << QByteArray(R"({"water_list":"500/2000","step_list":[8000],"diet_record":"x",
                          "physical_record":{"created_at":"2024-03-14"}})")
        << ReadDay();
    // Inside a part the rule differs: null gives an empty text, but an array is kept as its
    // compact JSON, [2000] becoming "[2000]".
    QTest::newRow("values of the wrong type")
        << QByteArray(R"({"water_list":{"finish_num":null,"water_total":[2000]},"step_list":{"target_bushu":[1]}})")
        << water("", "[2000]", "[1]");
    QTest::newRow("empty lists") << QByteArray(R"({"diet_record":[],"physical_record":[]})") << ReadDay();
    {
        ReadDay day;
        // Unusable entries still take their place, so three bad ones give three default records
        // and the list keeps its length.
        day.diet = QList<DietRecord>(3);
        day.body = QList<BodyRecord>(2);
        QTest::newRow("entries that are not records count as empty ones")
            << QByteArray(R"({"diet_record":[1,"x",null],"physical_record":[[],{}]})") << day;
    }
    {
        ReadDay day;
        // The number 7 empties its slot and the fourth picture is dropped. An image_info that is a
        // text, or a list without texts, gives three empty slots.
        day.diet = {DietRecord{"", {"http://x/1.jpg", "", "http://x/3.jpg"}}, DietRecord{"", {}}, DietRecord{"", {}}};
        QTest::newRow("pictures: three slots, only texts")
            << QByteArray(R"({"diet_record":[{"image_info":["http://x/1.jpg",7,"http://x/3.jpg","http://x/4.jpg"]},
                                             {"image_info":"http://x/1.jpg"},{"image_info":[null,{"u":1}]}]})")
            << day;
    }
    {
        ReadDay day;
        // The large number must come out as plain digits, without decimals or an exponent. Among
        // the states null stays as an empty text, so four entries remain four. In the second
        // record an array as mode_url becomes JSON text, while a content_info that is not a list
        // gives no states.
        day.body = {BodyRecord{"1710400000", "", "", "12", {"3", "", "睡得好", "{\"a\":1}"}, {}},
                    BodyRecord{"", "", "[\"x\"]", "", {}, {}}};
        QTest::newRow("body records: numbers as text, every state kept")
            << QByteArray(R"({"physical_record":[{"created_at":1710400000,"title":null,"content":12,
                                                  "content_info":[3,null,"睡得好",{"a":1}]},
                                                 {"content_info":"精力充沛","mode_url":["x"]}]})")
            << day;
    }
}

QTEST_MAIN(TestRecordDayData)
#include "tst_record_day_data.moc"
