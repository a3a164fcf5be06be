/*
 * Checks how a plan reply in JSON turns into detail-page rows, meal lists and energy texts. The
 * row tests pass small JSON objects to PlanDetail and compare its rows, flattened to "cell/height"
 * strings, so a wrong cell, height or order fails alike. The remaining tests look at the object
 * each row carries and at the meals, where lists are sorted by meal type but energy is looked up
 * by position.
 */
#include "plan/detail/PlanDetail.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

namespace {

// Text that does not parse to a JSON object gives an empty object and no error, so a typo in a
// data row would quietly test an empty reply instead.
QJsonObject json(const char *text)
{
    return QJsonDocument::fromJson(QByteArray(text)).object();
}

QStringList cells(const QList<PlanRow> &rows)
{
    QStringList names;
    for (const PlanRow &row : rows)
        names.append(row.cell + QLatin1Char('/') + row.height);
    return names;
}

} // namespace

class TestPlanRows final : public QObject
{
    Q_OBJECT

private slots:
    void dayPlanRows_data();
    void dayPlanRows();
    void weekPlanRowsAlwaysFour_data();
    void weekPlanRowsAlwaysFour();
    void rowModelsAreTheReplyObjects();
    void mealsByTypeAndEnergyByPosition();
};

void TestPlanRows::dayPlanRows_data()
{
    QTest::addColumn<QJsonObject>("data");
    QTest::addColumn<QStringList>("expected");

    // These two rows close each day plan in the table; only what stands before them depends on the
    // goal and the dietary setting.
    const QString food = QStringLiteral("userPlanFoofTableViewCell/410");
    const QString day = QStringLiteral("userPlanDayTableViewCell/334");

    QTest::newRow("goal 1, no window") << json(R"({"type":"1","goal":{"type":"1"}})")
                                       << QStringList{"userPlanTargetCellTableViewCell/127", food, day};
    QTest::newRow("goal 2") << json(R"({"type":"1","goal":{"type":"2"},"dietary_setting":{}})")
                            << QStringList{"userPlanTargetSelfTableViewCell/214", food, day};
    QTest::newRow("goal 3 + eat 1") << json(R"({"type":"1","goal":{"type":"3"},"dietary_setting":{"type":"1"}})")
                                    << QStringList{"userPlanTargetTimeTableViewCell/322",
                                                   "userPlanEatTableViewCell/286", food, day};
    // Without a goal there is no target row, and the dietary row comes first. Cell names are
    // compared letter by letter, so they must stay spelled as they are.
    QTest::newRow("eat 2 only") << json(R"({"type":"1","dietary_setting":{"type":"2"}})")
                                << QStringList{"userPlaineatTimeTableViewCell/373", food, day};
    QTest::newRow("unknown modes") << json(R"({"type":"1","goal":{"type":"4"},"dietary_setting":{"type":"3"}})")
                                   << QStringList{food, day};
    // As strings, "3" and "1" would add the 322 and 286 rows seen above; as JSON numbers they add
    // neither.
    QTest::newRow("numbers are no match")
        << json(R"({"type":"1","goal":{"type":3},"dietary_setting":{"type":1}})") << QStringList{food, day};
    QTest::newRow("mode text with space") << json(R"({"type":"1","goal":{"type":" 3"}})") << QStringList{food, day};
    // A string or an array in place of the object counts the same as a missing one.
    QTest::newRow("goal not an object") << json(R"({"type":"1","goal":"3","dietary_setting":[1]})")
                                        << QStringList{food, day};
    // The plan kind is read tolerantly: the number 1 is a day plan too.
    QTest::newRow("plan type as number") << json(R"({"type":1,"goal":{"type":"1"}})")
                                         << QStringList{"userPlanTargetCellTableViewCell/127", food, day};
}

void TestPlanRows::dayPlanRows()
{
    QFETCH(QJsonObject, data);
    QFETCH(QStringList, expected);
    QCOMPARE(cells(PlanDetail(data).rows()), expected);
}

void TestPlanRows::weekPlanRowsAlwaysFour_data()
{
    QTest::addColumn<QJsonObject>("data");
    QTest::newRow("full") << json(R"({"type":"2","goal":{"type":"3"},"dietary_setting":{"type":"1"}})");
    // The week form is the fallback: a reply with no type, or a null one, gets the same four rows
    // as type "2".
    QTest::newRow("empty") << QJsonObject();
    QTest::newRow("type null") << json(R"({"type":null})");
}

void TestPlanRows::weekPlanRowsAlwaysFour()
{
    QFETCH(QJsonObject, data);
    QCOMPARE(cells(PlanDetail(data).rows()),
             (QStringList{"userPlanTimeWeekTableViewCell/352", "userPlanTargetWeekTableViewCell/356",
                          "userPlanFoofTableViewCell/410", "userPlanDayTableViewCell/334"}));
}

void TestPlanRows::rowModelsAreTheReplyObjects()
{
    // Goal "3" and dietary type "2" each add a row, so the order is target 0, dietary 1, food 2,
    // day 3; the day row carries daily_goal.
    const QJsonObject data = json(R"({"type":"1","goal":{"type":"3","target_content":"A"},
        "dietary_setting":{"type":"2","daily_content":"B"},"daily_goal":{"name1":"C"}})");
    const QList<PlanRow> rows = PlanDetail(data).rows();
    QCOMPARE(rows.size(), 4);
    QCOMPARE(rows[0].model.value("target_content").toString(), QStringLiteral("A"));
    QCOMPARE(rows[1].model.value("daily_content").toString(), QStringLiteral("B"));
    QCOMPARE(rows[3].model.value("name1").toString(), QStringLiteral("C"));
    QCOMPARE(rows[3].heightValue(), 334);

    const QList<PlanRow> week = PlanDetail(json(R"({"type":"2","goal":5})")).rows();
    QVERIFY(week[1].model.isEmpty()); // a missing goal still gives its row, with empty texts
}

void TestPlanRows::mealsByTypeAndEnergyByPosition()
{
    // The meals are out of type order, lunch comes twice, and type and num appear both as strings
    // and as numbers.
    const PlanDetail detail(json(R"({"diet_plan":[
        {"type":"2","num":"500","list":[{"name":"L1"}]},
        {"type":"1","num":300,"list":[{"name":"B1"},{"name":"B2"}]},
        {"type":"3","num":"9","list":[{"name":"X"}]},
        {"type":4,"num":"450.5","list":[{"name":"D1"}]},
        {"type":"2","list":[{"name":"L2"}]}]})"));

    PlanDetail::Meals meals;
    // The old entry shows that dinner is replaced and not appended to: after an append, index 0
    // would still be "old".
    meals.dinner = QJsonArray{QJsonObject{{"name", "old"}}};
    detail.updateMeals(meals);
    QCOMPARE(meals.breakfast.size(), 2);
    QCOMPARE(meals.lunch.at(0)["name"].toString(), QStringLiteral("L2")); // later meal replaces
    QCOMPARE(meals.dinner.at(0)["name"].toString(), QStringLiteral("D1"));

    // Energy goes by position, not by meal type.
    QCOMPARE(detail.mealEnergyAt(1), QStringLiteral("500"));
    // Positions count from 1, so 2 is the second entry, a breakfast whose number 300 comes back as
    // text. With five entries, position 6 is past the end and gives an empty string.
    QCOMPARE(detail.mealEnergyAt(2), QStringLiteral("300"));
    QCOMPARE(detail.mealEnergyAt(3), QStringLiteral("9"));
    QCOMPARE(detail.mealEnergyAt(6), QString());

    // A reply without a meal type keeps the previous list.
    PlanDetail(json(R"({"diet_plan":[{"type":"1","list":[]}]})")).updateMeals(meals);
    // A meal that is present with an empty list does replace: breakfast drops from 2 entries to 0.
    QCOMPARE(meals.breakfast.size(), 0);
    QCOMPARE(meals.dinner.at(0)["name"].toString(), QStringLiteral("D1"));
}

QTEST_GUILESS_MAIN(TestPlanRows)
#include "tst_plan_rows.moc"
