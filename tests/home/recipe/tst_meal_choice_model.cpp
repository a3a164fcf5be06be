#include "home/recipe/MealChoiceModel.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

namespace {
QJsonObject dietList()
{
    return QJsonDocument::fromJson(R"({"diet_plan":[
        {"type":"1","list":[{"id":"1","is_selected":"1"},{"id":"2","is_selected":"1"},{"id":"3","is_selected":"0"},
                            {"id":"4","is_selected":"0"}]},
        {"type":"2","list":[{"id":"5"},{"id":"6","is_selected":1},{"id":"7","is_selected":"0"}]},
        {"type":"4","list":[{"id":"8","is_selected":"1"},{"id":"9","is_selected":"1"},{"id":"10","is_selected":"1"},
                            {"id":"11","is_selected":"0"},"junk"]},
        {"type":"3","list":[{"id":"12","is_selected":"0"}]}]})")
        .object();
}
} // namespace

class TestMealChoiceModel final : public QObject
{
    Q_OBJECT

private slots:
    void fillAndCount();
    void limitOfThree();
    void unchooseFreesASlot();
    void ids();
    void badRows();
};

void TestMealChoiceModel::fillAndCount()
{
    MealChoiceModel m;
    m.fill(dietList());
    QCOMPARE(m.foods(1).size(), 4);
    QCOMPARE(m.foods(2).size(), 3);
    // Any type other than 1 and 2 is dinner; entries that are not objects are dropped.
    QCOMPARE(m.foods(3).size(), 5);
    QCOMPARE(m.count(1), 2);
    // A missing is_selected is not chosen; the number 1 reads as "1".
    QCOMPARE(m.count(2), 1);
    QCOMPARE(m.count(3), 3);
}

void TestMealChoiceModel::limitOfThree()
{
    MealChoiceModel m;
    m.fill(dietList());
    QCOMPARE(m.toggle(1, 2, "1"), MealChoiceModel::Toggle::Chosen);
    QCOMPARE(m.count(1), 3);
    QCOMPARE(m.toggle(1, 3, "1"), MealChoiceModel::Toggle::Refused);
    QCOMPARE(m.count(1), 3);
    QVERIFY(!MealChoiceModel::isChosen(m.foods(1).at(3)));
    // A food without is_selected shows as chosen; its cell reports "1" and it is counted then.
    QCOMPARE(m.toggle(2, 0, "1"), MealChoiceModel::Toggle::Chosen);
    QCOMPARE(m.count(2), 2);
    // Reporting "1" again for a chosen food never counts it twice.
    QCOMPARE(m.toggle(2, 0, "1"), MealChoiceModel::Toggle::Ignored);
    QCOMPARE(m.count(2), 2);
}

void TestMealChoiceModel::unchooseFreesASlot()
{
    MealChoiceModel m;
    m.fill(dietList());
    QCOMPARE(m.toggle(3, 3, "1"), MealChoiceModel::Toggle::Refused);
    QCOMPARE(m.toggle(3, 0, "0"), MealChoiceModel::Toggle::Unchosen);
    QCOMPARE(m.count(3), 2);
    // Unchoosing a food that was not chosen does not lower the count below what is shown.
    QCOMPARE(m.toggle(3, 3, "0"), MealChoiceModel::Toggle::Unchosen);
    QCOMPARE(m.count(3), 2);
    QCOMPARE(m.toggle(3, 3, "1"), MealChoiceModel::Toggle::Chosen);
    QCOMPARE(m.count(3), 3);
}

void TestMealChoiceModel::ids()
{
    MealChoiceModel m;
    m.fill(dietList());
    QCOMPARE(m.ids(), QStringLiteral("1,2,6,8,9,10,"));
    MealChoiceModel empty;
    QCOMPARE(empty.ids(), QString());
    MealChoiceModel three;
    three.fill(QJsonDocument::fromJson(R"({"diet_plan":[{"type":"1","list":[{"id":"3","is_selected":"1"}]},
        {"type":"4","list":[{"id":"8","is_selected":"1"},{"id":"12","is_selected":"1"}]}]})")
                   .object());
    QCOMPARE(three.ids(), QStringLiteral("3,8,12,"));
}

void TestMealChoiceModel::badRows()
{
    MealChoiceModel m;
    m.fill(dietList());
    QCOMPARE(m.toggle(1, 99, "1"), MealChoiceModel::Toggle::Ignored);
    QCOMPARE(m.toggle(1, -1, "0"), MealChoiceModel::Toggle::Ignored);
    QCOMPARE(m.toggle(0, 0, "1"), MealChoiceModel::Toggle::Ignored);
    QCOMPARE(m.foods(7).size(), 0);
    MealChoiceModel junk;
    junk.fill(QJsonDocument::fromJson(R"({"diet_plan":"x"})").object());
    QCOMPARE(junk.foods(1).size(), 0);
}

QTEST_GUILESS_MAIN(TestMealChoiceModel)
#include "tst_meal_choice_model.moc"
