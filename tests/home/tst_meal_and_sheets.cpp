/*
 * Drives the food choice page and the step and weight sheets in a window against scripted service
 * replies, and checks both what they show and what they send. A test registers its replies first,
 * builds the page or sheet, acts on its buttons, then reads the query of the last recorded
 * request. The tests share one environment and nothing here resets it between them, so where an
 * older request or toast could be mistaken for a new one, the test notes what was there before.
 */
#include "HomeTestEnv.h"

#include "core/ui/JKBaseNavgationController.h"
#include "home/recipe/TheRecipeHeaderView.h"
#include "home/recipe/TheRecipeTableViewCell.h"
#include "home/recipe/TheRecipeViewController.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/WheelPicker.h"
#include "record/sheets/homeEditWeightView.h"
#include "record/sheets/recordSetWalkView.h"
#include "core/ui/HUDView.h"

#include <QTest>

namespace {
// A toast with this text is on the window now, other than those listed.
bool toastShown(QWidget *window, const QString &text, const QList<HUDView *> &old = {})
{
    // The search covers every level below the window. A toast already on its way out counts as
    // gone, and `old` keeps one with the same text from an earlier test from passing for a new
    // one.
    for (HUDView *hud : window->findChildren<HUDView *>())
        if (hud->labelText() == text && !hud->isHiding() && !old.contains(hud))
            return true;
    return false;
}
} // namespace

// Qt Test runs the slots in the order they are declared, and a slot with a `_data` partner once
// for each row of it.
class TestMealAndSheets final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void mealChoiceLimitAndSave();
    void stepSheet_data();
    void stepSheet();
    void weightSheet_data();
    void weightSheet();
    void sheetStaysOpenOnError();
    void mealChoiceToasts();
    void foodWithoutChoiceShowsNotChosen();

private:
    HomeTestEnv env;
};

// If the environment does not start, the failed check here keeps Qt Test from running the other
// tests.
void TestMealAndSheets::initTestCase() { QVERIFY(env.start()); }
void TestMealAndSheets::cleanupTestCase() { env.stop(); }

void TestMealAndSheets::mealChoiceLimitAndSave()
{
    // Foods 1, 2 and 8 come chosen. The first meal is thus one short of the limit of three, and
    // type "4" has one food to drop and one to take.
    env.reply("GET", "/api/home/getDietList", R"({"diet_plan":[
        {"type":"1","list":[{"id":"1","name":"燕麦","is_selected":"1"},{"id":"2","is_selected":"1"},
                            {"id":"3","is_selected":"0"},{"id":"4","is_selected":"0"}]},
        {"type":"2","list":[{"id":"5","is_selected":"0"}]},
        {"type":"4","list":[{"id":"8","is_selected":"1"},{"id":"12","is_selected":"0"}]}]})");
    env.reply("GET", "/api/home/updateDietDefault", "{}");
    // The plain root lies under the page, so a closed page shows as a change of the top
    // controller.
    auto *root = new ViewController;
    auto *nav = new JKBaseNavgationController(root);
    env.window->setRootViewController(nav);
    // Closing may delete the page, so the guarded pointer is tested for null before it is
    // compared.
    QPointer<TheRecipeViewController> page = new TheRecipeViewController;
    nav->pushViewController(page, false);
    // The cells exist only once the list has been answered, hence the retry. Four are the foods of
    // type "1", the meal shown first.
    QTRY_COMPARE(page->visibleCells().size(), 4);
    QCOMPARE(env.last("/api/home/getDietList").query().value("page"), QStringLiteral("1"));
    QVERIFY(page->visibleCells().at(0)->selectB()->isSelected());
    QVERIFY(!page->visibleCells().at(2)->selectB()->isSelected());

    page->visibleCells().at(2)->selectB()->click(); // third: accepted
    QCOMPARE(page->model().count(1), 3);
    QVERIFY(page->visibleCells().at(2)->selectB()->isSelected());
    page->visibleCells().at(3)->selectB()->click(); // fourth: refused
    QCOMPARE(page->model().count(1), 3);
    QVERIFY(!page->visibleCells().at(3)->selectB()->isSelected());
    QVERIFY(env.feedback.errors.isEmpty()); // the refusal is a toast on the window, not a request error

    // This tab shows the foods of type "4", which are 8 and 12. The model counts them under 3, not
    // 4.
    page->headerView()->threeButton()->click();
    QCOMPARE(page->visibleCells().size(), 2);
    // Choosing 12 before dropping 8 takes the count from 1 to 2 and back to 1.
    page->visibleCells().at(1)->selectB()->click();
    page->visibleCells().at(0)->selectB()->click(); // unchoose 8
    QCOMPARE(page->model().count(3), 1);
    page->headerView()->threeButton()->click(); // the selected tab: nothing changes
    QCOMPARE(page->visibleCells().size(), 2);

    page->saveButtonBlock();
    QTRY_COMPARE(env.count("/api/home/updateDietDefault"), 1);
    // The ids of all meals go in one list, in the order of the reply and with a comma after the
    // last one too. Food 3 was added, 4 was refused, and 8 gave way to 12.
    QCOMPARE(env.last("/api/home/updateDietDefault").query().value("ids"), QStringLiteral("1,2,3,12,"));
    QTRY_VERIFY(page.isNull() || nav->topViewController() != page);
}

void TestMealAndSheets::stepSheet_data()
{
    // Row -1 leaves the picker where it opens. The other rows follow 500 + 100 * row, so row 504
    // gives 500 + 50400 = 50900.
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("target");
    QTest::newRow("untouched") << -1 << "12000";
    QTest::newRow("first") << 0 << "500";
    QTest::newRow("last") << 504 << "50900";
}

void TestMealAndSheets::stepSheet()
{
    QFETCH(int, row);
    env.reply("GET", "/api/home/reportPedometer", "{}");
    QPointer<recordSetWalkView> sheet = new recordSetWalkView(env.window->rect(), env.window.get());
    sheet->show();
    int done = 0;
    sheet->setRecordSetWalkViewBlock([&done] { ++done; });
    QCOMPARE(sheet->weightArray().size(), 505);
    // The sheet opens on 500 + 115 * 100 = 12000, the target the untouched row expects.
    QCOMPARE(sheet->walkPicker()->currentRow(), 115);
    if (row >= 0)
        sheet->selectRow(row);
    sheet->sureButtonWidget()->click();
    // The block runs once the request has been answered, so waiting for it also ensures there is a
    // request to read.
    QTRY_COMPARE(done, 1);
    QTEST(env.last("/api/home/reportPedometer").query().value("target"), "target");
    // A saved sheet deletes itself. That may take another turn of the event loop, so the check is
    // retried.
    QTRY_VERIFY(sheet.isNull());
}

void TestMealAndSheets::weightSheet_data()
{
    // `kg` is a row of the first picker, where row 0 stands for 30, and `tenth` is the digit after
    // the point. Row 42 with tenth 5 gives 72.5, and -1 leaves both pickers alone.
    QTest::addColumn<int>("kg");
    QTest::addColumn<int>("tenth");
    QTest::addColumn<QString>("weight");
    QTest::newRow("untouched") << -1 << 0 << "60.0";
    QTest::newRow("72.5") << 42 << 5 << "72.5";
    QTest::newRow("lowest") << 0 << 0 << "30.0";
    QTest::newRow("highest") << 270 << 9 << "300.9";
}

void TestMealAndSheets::weightSheet()
{
    QFETCH(int, kg);
    QFETCH(int, tenth);
    env.reply("GET", "/api/weight/setCurrentWeight", "{}");
    QPointer<homeEditWeightView> sheet = new homeEditWeightView(env.window->rect(), env.window.get());
    sheet->show();
    int done = 0;
    sheet->setHomeEditViewBlock([&done] { ++done; });
    // Whole weights from 30 to 300 make 271 rows, and the opening row 30 is 60.
    QCOMPARE(sheet->weightArray().size(), 271);
    QCOMPARE(sheet->weightSelectRow(), 30);
    if (kg >= 0)
        sheet->selectRows(kg, tenth);
    sheet->sureButtonWidget()->click();
    QTRY_COMPARE(done, 1);
    QTEST(env.last("/api/weight/setCurrentWeight").query().value("current_weight"), "weight");
    QTRY_VERIFY(sheet.isNull());
}

void TestMealAndSheets::sheetStaysOpenOnError()
{
    // The envelope carries an error code and a message, and the message must reach the user
    // unchanged.
    env.services.data().setReply("GET", "/api/weight/setCurrentWeight", FakeReply::envelope(500, "体重有误"));
    QPointer<homeEditWeightView> sheet = new homeEditWeightView(env.window->rect(), env.window.get());
    sheet->show();
    int done = 0;
    sheet->setHomeEditViewBlock([&done] { ++done; });
    // The rows of `weightSheet` use the same path, so the new request is counted from here and not
    // from zero.
    const int before = env.count("/api/weight/setCurrentWeight");
    sheet->sureButtonWidget()->click();
    QTRY_COMPARE(env.count("/api/weight/setCurrentWeight"), before + 1);
    // `value()` gives an empty string for index -1, so the retry can go on while no error has been
    // reported yet.
    QTRY_COMPARE(env.feedback.errors.value(env.feedback.errors.size() - 1), QStringLiteral("体重有误"));
    QVERIFY(sheet && sheet->isVisible());
    // The block is for a successful save only. After an error the user can try again or close the
    // sheet by hand.
    QCOMPARE(done, 0);
    sheet->closeButtonWidget()->click();
    QTRY_VERIFY(sheet.isNull());
}

void TestMealAndSheets::mealChoiceToasts()
{
    // The meal starts at the limit of three, so a single click on the fourth food is enough to be
    // refused.
    env.reply("GET", "/api/home/getDietList", R"({"diet_plan":[
        {"type":"1","list":[{"id":"1","is_selected":"1"},{"id":"2","is_selected":"1"},{"id":"3","is_selected":"1"},
                            {"id":"4","is_selected":"0"}]}]})");
    env.reply("GET", "/api/home/updateDietDefault", "{}");
    auto *nav = new JKBaseNavgationController(new ViewController);
    env.window->setRootViewController(nav);
    QPointer<TheRecipeViewController> page = new TheRecipeViewController;
    nav->pushViewController(page, false);
    QTRY_COMPARE(page->visibleCells().size(), 4);
    const QList<HUDView *> earlier = env.window->findChildren<HUDView *>(); // left by earlier tests

    // A fourth food of one meal is refused with a toast.
    QTest::mouseClick(page->visibleCells().at(3)->selectB(), Qt::LeftButton);
    QVERIFY(toastShown(env.window.get(), QStringLiteral("最多只能选择三种食物哦"), earlier));
    QVERIFY(!page->visibleCells().at(3)->selectB()->isSelected());

    // A save that goes through says so, then the page closes.
    page->saveButtonBlock();
    QTRY_VERIFY(toastShown(env.window.get(), QStringLiteral("保存成功"), earlier));
    QTRY_VERIFY(page.isNull() || nav->topViewController() != page);
    QVERIFY(env.settled());
}

void TestMealAndSheets::foodWithoutChoiceShowsNotChosen()
{
    // A food the service sends without `is_selected` is neither counted, nor sent, nor shown chosen.
    env.reply("GET", "/api/home/getDietList", R"({"diet_plan":[
        {"type":"1","list":[{"id":"1","name":"燕麦","is_selected":"1"},{"id":"2","name":"鸡蛋"},
                            {"id":"3","name":"牛奶","is_selected":"0"}]}]})");
    env.reply("GET", "/api/home/updateDietDefault", "{}");
    auto *nav = new JKBaseNavgationController(new ViewController);
    env.window->setRootViewController(nav);
    QPointer<TheRecipeViewController> page = new TheRecipeViewController;
    nav->pushViewController(page, false);
    QTRY_COMPARE(page->visibleCells().size(), 3);
    QVERIFY(page->visibleCells().at(0)->selectB()->isSelected());
    QVERIFY(!page->visibleCells().at(1)->selectB()->isSelected());
    QVERIFY(!page->visibleCells().at(2)->selectB()->isSelected());
    // The count agrees with the cells: a missing `is_selected` is treated like "0".
    QCOMPARE(page->model().count(1), 1);
    page->saveButtonBlock();
    // The request goes out after the call returns, so the last one is read again until it carries
    // the single id.
    QTRY_COMPARE(env.last("/api/home/updateDietDefault").query().value("ids"), QStringLiteral("1,"));
    QTRY_VERIFY(page.isNull() || nav->topViewController() != page);
    QVERIFY(env.settled());
}

// The pages are widgets, so this main has to create a full application object, not just a core
// one.
QTEST_MAIN(TestMealAndSheets)
#include "tst_meal_and_sheets.moc"
