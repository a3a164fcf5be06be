/*
 * Checks how reply records are built from JSON and how values are read out of dictionaries by key.
 * Most tests come as a pair: a data function fills a table of JSON texts and expected results, and
 * the test function parses each row and compares. The rows pin down the conversions between text,
 * number, boolean, list and null, so they say what a caller gets for badly typed input. The later
 * tests cover writing a dictionary as compact JSON and reading JSON text back. No state is shared
 * between the tests.
 */
#include "core/JXResponseModel.h"
#include "core/NSDictionaryJSONString.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QTest>

#include <limits>

namespace {
// A text that fails to parse gives a null document, and object() on that is empty. A typing slip
// in a row's JSON therefore turns up as a missing key, not as a parse error.
QJsonObject object(const char *json)
{
    return QJsonDocument::fromJson(json).object();
}
} // namespace

class TestReplyRecord final : public QObject
{
    Q_OBJECT

private slots:
    void record_data();
    void record();
    void recordFromNonObject();
    void emptyRecordHasNoData();
    void stringForKey_data();
    void stringForKey();
    void numberForKey_data();
    void numberForKey();
    void keysOfEveryKind();
    void containersForKey();
    void notADictionary_data();
    void notADictionary();
    void dictionaryToJson();
    void dictionaryWithJsonString_data();
    void dictionaryWithJsonString();
};

void TestReplyRecord::record_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<qint64>("code");
    QTest::addColumn<QString>("msg");
    QTest::addColumn<QByteArray>("data");

    QTest::newRow("plain") << QByteArray(R"({"code":200,"message":"ok","data":{"a":1}})") << qint64(200) << "ok"
                           << QByteArray(R"({"a":1})");
    // Rows without "data" expect an empty dictionary, so a caller can read keys from it without
    // first asking whether the key was sent.
    QTest::newRow("code as text") << QByteArray(R"({"code":"200"})") << qint64(200) << "" << QByteArray("{}");
    QTest::newRow("code text without digits") << QByteArray(R"({"code":"ok"})") << qint64(0) << "" << QByteArray("{}");
    QTest::newRow("null code") << QByteArray(R"({"code":null})") << qint64(0) << "" << QByteArray("{}");
    QTest::newRow("missing code") << QByteArray(R"({"message":"x"})") << qint64(0) << "x" << QByteArray("{}");
    // The fraction is cut off toward zero, not rounded: 200.7 gives 200 and -3.9 gives -3.
    // Rounding would give 201 and -4.
    QTest::newRow("fractional code") << QByteArray(R"({"code":200.7})") << qint64(200) << "" << QByteArray("{}");
    QTest::newRow("negative fractional code") << QByteArray(R"({"code":-3.9})") << qint64(-3) << "" << QByteArray("{}");
    QTest::newRow("huge code clamped") << QByteArray(R"({"code":1e300})") << std::numeric_limits<qint64>::max() << ""
                                       << QByteArray("{}");
    QTest::newRow("huge negative code clamped")
        << QByteArray(R"({"code":-1e300})") << std::numeric_limits<qint64>::min() << "" << QByteArray("{}");
    // 9007199254740993 is 2^53 + 1, which a double can't hold. Reading the code by way of a double
    // would give 9007199254740992, so whole numbers have to be read as 64-bit integers.
    QTest::newRow("exact 64-bit code") << QByteArray(R"({"code":9007199254740993})") << qint64(9007199254740993LL) << ""
                                       << QByteArray("{}");
    QTest::newRow("boolean code") << QByteArray(R"({"code":true})") << qint64(1) << "" << QByteArray("{}");
    QTest::newRow("message number") << QByteArray(R"({"code":1,"message":5})") << qint64(1) << "5" << QByteArray("{}");
    QTest::newRow("null message") << QByteArray(R"({"message":null})") << qint64(0) << "" << QByteArray("{}");
    // Data that is present but not an object is wrapped under the key "value", so data stays a
    // dictionary. An explicit null is wrapped too, while a missing key gives an empty dictionary.
    QTest::newRow("data list") << QByteArray(R"({"data":[1,2]})") << qint64(0) << ""
                               << QByteArray(R"({"value":[1,2]})");
    QTest::newRow("data null") << QByteArray(R"({"data":null})") << qint64(0) << "" << QByteArray(R"({"value":null})");
    QTest::newRow("data text") << QByteArray(R"({"data":"t"})") << qint64(0) << "" << QByteArray(R"({"value":"t"})");
    QTest::newRow("data number") << QByteArray(R"({"data":7})") << qint64(0) << "" << QByteArray(R"({"value":7})");
    QTest::newRow("chinese message") << QByteArray(R"({"code":401,"message":"请先登录"})") << qint64(401)
                                     << QStringLiteral("请先登录") << QByteArray("{}");
}

void TestReplyRecord::record()
{
    QFETCH(QByteArray, reply);
    QFETCH(qint64, code);
    QFETCH(QString, msg);
    QFETCH(QByteArray, data);

    const JXResponseModel model = JXResponseModel::initWithDict(QJsonDocument::fromJson(reply).object());
    QCOMPARE(model.code, code);
    QCOMPARE(model.msg, msg);
    // QCOMPARE takes a null QString and an empty one as equal, so this needs its own check. A
    // parsed record has a non-null message even when the reply had none; emptyRecordHasNoData()
    // shows the null one.
    QVERIFY(!model.msg.isNull());
    QCOMPARE(model.data, object(data.constData()));
    // True for each row, also those whose reply has no "data": the flag tells a parsed reply from
    // a record made by hand.
    QVERIFY(model.hasData);
    QCOMPARE(model.isSuccess(), code == 200);
}

void TestReplyRecord::recordFromNonObject()
{
    // A list, a null and a text: a reply that isn't an object gives a record with code 0 and empty
    // data.
    for (const QJsonValue &reply : {QJsonValue(QJsonArray{1, 2}), QJsonValue(), QJsonValue(QStringLiteral("x"))}) {
        const JXResponseModel model = JXResponseModel::initWithDict(reply);
        QCOMPARE(model.code, 0);
        QCOMPARE(model.msg, QString());
        QVERIFY(model.data.isEmpty());
    }
}

void TestReplyRecord::emptyRecordHasNoData()
{
    // This is the shape a failed request hands over: a code set by hand, a null message and no
    // data. Reading a key from its data still works and gives an empty text.
    JXResponseModel failed;
    failed.code = -1001;
    QVERIFY(!failed.hasData);
    QVERIFY(failed.msg.isNull());
    QVERIFY(!failed.isSuccess());
    // The leading :: is needed because the test slot of the same name hides the free function
    // inside this class.
    QCOMPARE(::stringForKey(failed.data, "anything"), QString());
}

void TestReplyRecord::stringForKey_data()
{
    QTest::addColumn<QByteArray>("dictionary");
    QTest::addColumn<QString>("expected");

    QTest::newRow("text") << QByteArray(R"({"k":"早餐"})") << QStringLiteral("早餐");
    QTest::newRow("fraction two decimals") << QByteArray(R"({"k":65.5})") << "65.50";
    QTest::newRow("single precision") << QByteArray(R"({"k":0.1})") << "0.10";
    QTest::newRow("whole double") << QByteArray(R"({"k":12.0})") << "12";
    QTest::newRow("integer") << QByteArray(R"({"k":7})") << "7";
    QTest::newRow("negative integer") << QByteArray(R"({"k":-42})") << "-42";
    QTest::newRow("exact 64-bit") << QByteArray(R"({"k":9007199254740993})") << "9007199254740993";
    QTest::newRow("true") << QByteArray(R"({"k":true})") << "1";
    QTest::newRow("false") << QByteArray(R"({"k":false})") << "0";
    QTest::newRow("null") << QByteArray(R"({"k":null})") << "";
    QTest::newRow("missing") << QByteArray(R"({"other":"x"})") << "";
    QTest::newRow("list described") << QByteArray(R"({"k":[1,"a"]})") << R"([1,"a"])";
    QTest::newRow("object described") << QByteArray(R"({"k":{"a":1}})") << R"({"a":1})";
    // This row and those down to "large whole" fit one rule: the number is first written with up
    // to 16 significant digits, and only if that text has a decimal point is it written again with
    // two decimals. 1e20 gives "1e+20" without a point and is kept, while 1.5e20 has one and
    // becomes a long fixed number.
    QTest::newRow("exponent kept") << QByteArray(R"({"k":1e20})") << "1e+20";
    QTest::newRow("small exponent kept") << QByteArray(R"({"k":1e-5})") << "1e-05";
    QTest::newRow("small fraction") << QByteArray(R"({"k":0.00012})") << "0.00";
    QTest::newRow("fraction beyond 16 digits") << QByteArray(R"({"k":1.0000000000000002})") << "1";
    // The digits after 15 come from single precision: the float nearest to 1.5e20 is
    // 150000003006131601408.
    QTest::newRow("large with fraction digits") << QByteArray(R"({"k":1.5e20})") << "150000003006131601408.00";
    QTest::newRow("large whole") << QByteArray(R"({"k":1e15})") << "1000000000000000";
    QTest::newRow("negative fraction") << QByteArray(R"({"k":-0.375})") << "-0.38";
    // Exact binary ties round to even, as printf does.
    QTest::newRow("tie 0.125") << QByteArray(R"({"k":0.125})") << "0.12";
    // 0.625 is exact in binary, so it lies midway between 0.62 and 0.63, and the even last digit 2
    // wins. In 0.375 the choice is between 0.37 and 0.38, and 8 is even.
    QTest::newRow("tie 0.625") << QByteArray(R"({"k":0.625})") << "0.62";
    QTest::newRow("tie 65.125") << QByteArray(R"({"k":65.125})") << "65.12";
    QTest::newRow("tie rounding up to even") << QByteArray(R"({"k":0.375})") << "0.38";
}

void TestReplyRecord::stringForKey()
{
    QFETCH(QByteArray, dictionary);
    QFETCH(QString, expected);
    const QJsonObject d = object(dictionary.constData());
    // The three ways in, by object, by JSON value and through AppBaseModel, must give the same
    // text for each row.
    QCOMPARE(::stringForKey(d, "k"), expected);
    QCOMPARE(::stringForKey(QJsonValue(d), "k"), expected);
    QCOMPARE(AppBaseModel::checkNSStringValue_NSDictionary(d, "k"), expected);
}

void TestReplyRecord::numberForKey_data()
{
    QTest::addColumn<QByteArray>("dictionary");
    QTest::addColumn<int>("kind");
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("intValue");

    const int integer = int(JXNumber::Kind::Integer);
    const int floating = int(JXNumber::Kind::Double);
    const int boolean = int(JXNumber::Kind::Boolean);
    // Text is read from its front: blanks are skipped, a sign is taken, and digits count until the
    // first other character. " -12kg" gives -12 and "65.9" stops at the point with 65.
    QTest::newRow("text with unit") << QByteArray(R"({"k":" -12kg"})") << integer << -12.0 << -12;
    QTest::newRow("text plus sign") << QByteArray(R"({"k":"+8"})") << integer << 8.0 << 8;
    QTest::newRow("text without digits") << QByteArray(R"({"k":"abc"})") << integer << 0.0 << 0;
    QTest::newRow("text decimal stops at point") << QByteArray(R"({"k":"65.9"})") << integer << 65.0 << 65;
    // Text is held to the 32-bit range before the number is made, so doubleValue() is limited as
    // well. 99999999999 becomes 2147483647 in both columns.
    QTest::newRow("text beyond int32") << QByteArray(R"({"k":"99999999999"})") << integer << 2147483647.0 << 2147483647;
    QTest::newRow("text below int32") << QByteArray(R"({"k":"-99999999999"})") << integer << -2147483648.0
                                      << std::numeric_limits<int>::min();
    // A JSON fraction keeps its value and kind; only intValue() cuts it, 3.9 to 3.
    QTest::newRow("float unchanged") << QByteArray(R"({"k":3.9})") << floating << 3.9 << 3;
    QTest::newRow("integer") << QByteArray(R"({"k":16})") << integer << 16.0 << 16;
    QTest::newRow("bool") << QByteArray(R"({"k":true})") << boolean << 1.0 << 1;
    QTest::newRow("dictionary") << QByteArray(R"({"k":{"a":1}})") << integer << 0.0 << 0;
    QTest::newRow("list") << QByteArray(R"({"k":[1]})") << integer << 0.0 << 0;
    QTest::newRow("null") << QByteArray(R"({"k":null})") << integer << 0.0 << 0;
    QTest::newRow("missing") << QByteArray(R"({})") << integer << 0.0 << 0;
    // 1e12 is whole, so its kind is Integer, and doubleValue() keeps it in full. Unlike the text
    // rows, only intValue() is clamped.
    QTest::newRow("big double int clamped")
        << QByteArray(R"({"k":1e12})") << integer << 1e12 << std::numeric_limits<int>::max();
}

void TestReplyRecord::numberForKey()
{
    QFETCH(QByteArray, dictionary);
    QFETCH(int, kind);
    QFETCH(double, value);
    QFETCH(int, intValue);
    const JXNumber number = ::numberForKey(object(dictionary.constData()), "k");
    QCOMPARE(int(number.kind()), kind);
    QCOMPARE(number.doubleValue(), value);
    QCOMPARE(number.intValue(), intValue);
}

void TestReplyRecord::keysOfEveryKind()
{
    const QJsonObject d = object(R"({"体重":"65.5","weight":"60","":"empty"})");
    // The same key is given as a narrow literal, UTF-16, QString, Latin-1 and a byte view. The
    // narrow literal has to be read as UTF-8, or the Chinese key would not be found.
    QCOMPARE(::stringForKey(d, "体重"), "65.5");
    QCOMPARE(::stringForKey(d, u"体重"), "65.5");
    QCOMPARE(::stringForKey(d, QStringLiteral("体重")), "65.5");
    QCOMPARE(::stringForKey(d, QLatin1String("weight")), "60");
    QCOMPARE(::numberForKey(d, QByteArrayView("weight")).intValue(), 60);
    QCOMPARE(::stringForKey(d, ""), "empty");
    // A key must match whole: "weigh" does not find "weight", and the next line shows that another
    // written form of the same word is another key.
    QCOMPARE(::stringForKey(d, "weigh"), QString());
    QCOMPARE(::stringForKey(d, u"體重"), QString());
}

void TestReplyRecord::containersForKey()
{
    const QJsonObject d = object(R"({"list":[1,2],"dict":{"a":"b"},"text":"x"})");
    // The extra parentheses keep the comma inside the braces from being taken as a separator of
    // macro arguments.
    QCOMPARE(arrayForKey(d, "list"), (QJsonArray{1, 2}));
    // A value of the wrong type gives an empty container; it is neither converted nor wrapped.
    QVERIFY(arrayForKey(d, "dict").isEmpty());
    QVERIFY(arrayForKey(d, "missing").isEmpty());
    QCOMPARE(dictionaryForKey(d, "dict"), (QJsonObject{{"a", "b"}}));
    QVERIFY(dictionaryForKey(d, "list").isEmpty());
    QVERIFY(dictionaryForKey(d, "text").isEmpty());
    // Nested reads through list elements, as screens do.
    const QJsonObject nested = object(R"({"rows":[{"title":"16:8","hours":16}]})");
    const QJsonValue row = arrayForKey(nested, "rows").at(0);
    QCOMPARE(::stringForKey(row, "title"), "16:8");
    QCOMPARE(::numberForKey(row, "hours").intValue(), 16);
}

void TestReplyRecord::notADictionary_data()
{
    QTest::addColumn<QJsonValue>("notDictionary");
    // The list holds an object that does have the key "k", so a lookup that reached into list
    // elements would find "v" and fail the test.
    QTest::newRow("list") << QJsonValue(QJsonArray{QJsonObject{{"k", "v"}}});
    QTest::newRow("null") << QJsonValue(QJsonValue::Null);
    QTest::newRow("undefined") << QJsonValue(QJsonValue::Undefined);
    QTest::newRow("text") << QJsonValue("k");
    QTest::newRow("number") << QJsonValue(5);
}

void TestReplyRecord::notADictionary()
{
    QFETCH(QJsonValue, notDictionary);
    QCOMPARE(::stringForKey(notDictionary, "k"), QString());
    QCOMPARE(::numberForKey(notDictionary, "k").intValue(), 0);
    QVERIFY(arrayForKey(notDictionary, "k").isEmpty());
    QVERIFY(dictionaryForKey(notDictionary, "k").isEmpty());
}

void TestReplyRecord::dictionaryToJson()
{
    // QJsonObject keeps its keys sorted, so "idfa" comes out before "mac" whatever order they were
    // put in.
    QCOMPARE(::dictionaryToJson(QJsonObject{{"mac", ""}, {"idfa", ""}}), R"({"idfa":"","mac":""})");
    // Spaces are removed from the whole written text, also inside values: "a b" arrives as "ab".
    // Text that must keep its spaces can't go through this function.
    QCOMPARE(::dictionaryToJson(QJsonObject{{"k", "a b"}}), R"({"k":"ab"})");
    // A line break inside a text is written escaped and so survives.
    QCOMPARE(::dictionaryToJson(QJsonObject{{"k", "a\nb"}}), R"({"k":"a\nb"})");
    QCOMPARE(::dictionaryToJson(QJsonObject{{"k", QJsonObject{{"n", 1}}}}), R"({"k":{"n":1}})");
    QCOMPARE(::dictionaryToJson(QJsonObject()), "{}");
    // Qt's own conversion would write a date as text and NaN as null. Here a value without a JSON
    // form of its own leaves "{}".
    QCOMPARE(::dictionaryToJson(QVariantMap{{"when", QDateTime::currentDateTime()}}), "{}");
    QCOMPARE(::dictionaryToJson(QVariantMap{{"n", qQNaN()}}), "{}");
    QCOMPARE(::dictionaryToJson(QVariantMap{{"idfa", "X"}, {"list", QVariantList{1, "a"}}}),
             R"({"idfa":"X","list":[1,"a"]})");
}

void TestReplyRecord::dictionaryWithJsonString_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QJsonValue>("expected");
    QTest::newRow("list") << "[1, 2]" << QJsonValue(QJsonArray{1, 2});
    QTest::newRow("object with line breaks") << "{\n\"a\" :\r\n 1}" << QJsonValue(QJsonObject{{"a", 1}});
    // Blank, empty, broken and null texts give Undefined, not Null, so a caller can tell them from
    // a JSON null.
    QTest::newRow("two spaces") << "  " << QJsonValue(QJsonValue::Undefined);
    QTest::newRow("empty") << "" << QJsonValue(QJsonValue::Undefined);
    QTest::newRow("broken") << "{\"a\":" << QJsonValue(QJsonValue::Undefined);
    QTest::newRow("null text") << QString() << QJsonValue(QJsonValue::Undefined);
}

void TestReplyRecord::dictionaryWithJsonString()
{
    QFETCH(QString, text);
    QFETCH(QJsonValue, expected);
    QCOMPARE(::dictionaryWithJsonString(text), expected);
    QCOMPARE(ReplacingNewLineAndWhitespaceCharactersFromJson(QString::fromUtf8("a\nb\rc\u2028d \te")), "abcd \te");
}

// Starts the tests on a QCoreApplication, without a GUI. The .moc file is included below because
// the Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(TestReplyRecord)
#include "tst_reply_record.moc"
