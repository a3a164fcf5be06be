#include "tests/support/ScreenTestEnv.h"

#include "core/ui/HUDView.h"
#include "core/ui/JKBaseNavgationController.h"
#include "home/recipe/TheRecipeHeaderView.h"
#include "home/recipe/TheRecipeTableViewCell.h"
#include "home/recipe/TheRecipeViewController.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "tests/support/Taps.h"

#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

namespace {
// The toast with this text on the window now, other than those listed, or null.
HUDView *toastWith(QWidget *window, const QString &text, const QList<HUDView *> &old = {})
{
    for (HUDView *hud : window->findChildren<HUDView *>())
        if (hud->labelText() == text && !hud->isHiding() && !old.contains(hud))
            return hud;
    return nullptr;
}
bool toastShown(QWidget *window, const QString &text, const QList<HUDView *> &old = {})
{
    return toastWith(window, text, old) != nullptr;
}
} // namespace

class TestRecipePage final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void mealChoiceLimitAndSave();
    void mealChoiceToasts();
    void listThatFailedIsNeverSaved_data();
    void listThatFailedIsNeverSaved();
    void refusedSaveKeepsThePageOpen();
    void foodWithoutChoiceShowsNotChosen();
    void twentyThousandFoodsStayLight();
    void backArrowIsTheAppsOwn();

private:
    ScreenTestEnv env;
};

void TestRecipePage::initTestCase()
{
    QVERIFY(env.start());
}
void TestRecipePage::cleanupTestCase()
{
    env.stop();
}

void TestRecipePage::mealChoiceLimitAndSave()
{
    env.reply("GET", "/api/home/getDietList", R"({"diet_plan":[
        {"type":"1","list":[{"id":"1","name":"燕麦","is_selected":"1"},{"id":"2","is_selected":"1"},
                            {"id":"3","is_selected":"0"},{"id":"4","is_selected":"0"}]},
        {"type":"2","list":[{"id":"5","is_selected":"0"}]},
        {"type":"4","list":[{"id":"8","is_selected":"1"},{"id":"12","is_selected":"0"}]}]})");
    env.reply("GET", "/api/home/updateDietDefault", "{}");
    auto *root = new ViewController;
    auto *nav = new JKBaseNavgationController(root);
    env.window->setRootViewController(nav);
    QPointer<TheRecipeViewController> page = new TheRecipeViewController;
    nav->pushViewController(page, false);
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

    page->headerView()->threeButton()->click();
    QCOMPARE(page->visibleCells().size(), 2);
    page->visibleCells().at(1)->selectB()->click();
    page->visibleCells().at(0)->selectB()->click(); // unchoose 8
    QCOMPARE(page->model().count(3), 1);
    page->headerView()->threeButton()->click(); // the selected tab: nothing changes
    QCOMPARE(page->visibleCells().size(), 2);

    page->saveButtonBlock();
    QTRY_COMPARE(env.count("/api/home/updateDietDefault"), 1);
    QCOMPARE(env.last("/api/home/updateDietDefault").query().value("ids"), QStringLiteral("1,2,3,12,"));
    QTRY_VERIFY(page.isNull() || nav->topViewController() != page);
}

void TestRecipePage::mealChoiceToasts()
{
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

    // A save that goes through says so with the success icon, then the page closes.
    Button *save = nullptr;
    for (Button *b : page->findChildren<Button *>())
        if (b->accessibleName() == QStringLiteral("保存"))
            save = b;
    QVERIFY(save);
    tapThroughWindow(save);
    QTRY_VERIFY(toastShown(env.window.get(), QStringLiteral("保存成功"), earlier));
    QCOMPARE(toastWith(env.window.get(), QStringLiteral("保存成功"), earlier)->iconName(),
             QStringLiteral("success.png"));
    QTRY_VERIFY(page.isNull() || nav->topViewController() != page);
    QVERIFY(waitForNetworkIdle());
}

// A save the service refuses says why and leaves the page with the choice as it was, so it can
// be saved again; nothing says it was saved.
void TestRecipePage::refusedSaveKeepsThePageOpen()
{
    env.reply("GET", "/api/home/getDietList", R"({"diet_plan":[
        {"type":"1","list":[{"id":"1","is_selected":"1"},{"id":"2","is_selected":"0"}]}]})");
    env.reply("GET", "/api/home/updateDietDefault", "{}", 500, QStringLiteral("保存出错"));
    auto *nav = new JKBaseNavgationController(new ViewController);
    env.window->setRootViewController(nav);
    QPointer<TheRecipeViewController> page = new TheRecipeViewController;
    nav->pushViewController(page, false);
    QTRY_COMPARE(page->visibleCells().size(), 2);
    QVERIFY(waitForNetworkIdle());
    const QList<HUDView *> earlier = env.window->findChildren<HUDView *>();
    const int saves = env.count("/api/home/updateDietDefault");

    page->saveButtonBlock();
    QTRY_COMPARE(env.count("/api/home/updateDietDefault"), saves + 1);
    QVERIFY(waitForNetworkIdle());
    QTRY_VERIFY(env.feedback.errors.contains(QStringLiteral("保存出错")));
    QVERIFY(!toastShown(env.window.get(), QStringLiteral("保存成功"), earlier));
    QVERIFY(!page.isNull());
    QCOMPARE(nav->topViewController(), page.data());
    QVERIFY(!nav->isTransitioning());

    // Saved again once the service takes it: now it says so and closes.
    env.reply("GET", "/api/home/updateDietDefault", "{}");
    page->saveButtonBlock();
    QTRY_VERIFY(toastShown(env.window.get(), QStringLiteral("保存成功"), earlier));
    QTRY_VERIFY(page.isNull() || nav->topViewController() != page);
    QVERIFY(waitForNetworkIdle());
}

void TestRecipePage::foodWithoutChoiceShowsNotChosen()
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
    QCOMPARE(page->model().count(1), 1);
    page->saveButtonBlock();
    QTRY_COMPARE(env.last("/api/home/updateDietDefault").query().value("ids"), QStringLiteral("1,"));
    QTRY_VERIFY(page.isNull() || nav->topViewController() != page);
    QVERIFY(waitForNetworkIdle());
}

void TestRecipePage::twentyThousandFoodsStayLight()
{
    // A reply of 20,000 breakfast foods (two chosen, one of them the last): the page builds the rows
    // on screen only, keeps three per meal over the whole list and answers the back arrow at once.
    QJsonArray foods;
    for (int i = 0; i < 20000; ++i)
        foods.append(QJsonObject{{"id", QString::number(i + 1)},
                                 {"name", QStringLiteral("食物%1").arg(i + 1)},
                                 {"heat", "100"},
                                 {"weight", "50"},
                                 {"is_selected", i == 0 || i == 19999 ? "1" : "0"}});
    const QJsonObject data{{"diet_plan", QJsonArray{QJsonObject{{"type", "1"}, {"list", foods}}}}};
    env.reply("GET", "/api/home/getDietList", QJsonDocument(data).toJson(QJsonDocument::Compact));
    auto *nav = new JKBaseNavgationController(new ViewController);
    env.window->setRootViewController(nav);
    const int asked = env.count("/api/home/getDietList");
    QPointer<TheRecipeViewController> page = new TheRecipeViewController;
    nav->pushViewController(page, false);
    // The wait is for the answer itself, not for how fast this machine reads it.
    QTRY_VERIFY_WITH_TIMEOUT(env.count("/api/home/getDietList") > asked, kOnlyAHangMs);
    QVERIFY(waitForNetworkIdle(kOnlyAHangMs));
    QCOMPARE(page->mainTable()->numberOfRows(0), 20000);
    TableView *table = page->mainTable();
    const int made = table->rowsMade();
    QVERIFY2(made > 0 && made <= 20, qPrintable(QString::number(made)));
    QCOMPARE(page->model().count(1), 2);

    // Far down the list: a third food is taken, a fourth refused although the other two chosen
    // ones are long scrolled away.
    QVERIFY(table->scrollToRow(0, 10000));
    auto cellAt = [table](int row) { return qobject_cast<TheRecipeTableViewCell *>(table->cellForRow(0, row)); };
    QVERIFY(cellAt(10000));
    QTest::mouseClick(cellAt(10000)->selectB(), Qt::LeftButton);
    QCOMPARE(page->model().count(1), 3);
    QVERIFY(cellAt(10000)->selectB()->isSelected());
    QTest::mouseClick(cellAt(10001)->selectB(), Qt::LeftButton);
    QCOMPARE(page->model().count(1), 3);
    QVERIFY(!cellAt(10001)->selectB()->isSelected());
    QVERIFY(table->scrollToRow(0, 19999));
    QVERIFY(cellAt(19999)->selectB()->isSelected());
    // Rows were reused on the way down, not made per food: a screenful and its margins.
    QVERIFY2(table->rowsMade() <= 20, qPrintable(QString::number(table->rowsMade())));

    // Other meals switch as quickly.
    page->headerView()->threeButton()->click();
    QCOMPARE(table->numberOfRows(0), 0);
    page->headerView()->oneButton()->click();
    QCOMPARE(table->numberOfRows(0), 20000);

    Button *back = nullptr;
    for (Button *b : page->findChildren<Button *>())
        if (b->accessibleName() == QStringLiteral("返回"))
            back = b;
    QVERIFY(back);
    QTest::mouseClick(back, Qt::LeftButton);
    QTRY_VERIFY(page.isNull() || nav->topViewController() != page);
    QVERIFY(waitForNetworkIdle());
}

// The page draws its own header; its back control is the arrow every other page shows, not a glyph.
void TestRecipePage::backArrowIsTheAppsOwn()
{
    env.reply("GET", "/api/home/getDietList", R"({"diet_plan":[]})");
    auto *nav = new JKBaseNavgationController(new ViewController);
    env.window->setRootViewController(nav);
    QPointer<TheRecipeViewController> page = new TheRecipeViewController;
    nav->pushViewController(page, false);
    Button *back = nullptr;
    for (Button *b : page->findChildren<Button *>())
        if (b->accessibleName() == QStringLiteral("返回"))
            back = b;
    QVERIFY(back);
    QVERIFY(back->title().isEmpty());
    Button arrow;
    arrow.setImage(QStringLiteral("箭头"));
    arrow.setImageSize(QSize(25, 25));
    arrow.resize(back->size());
    auto onWhite = [](QWidget *w) {
        QImage image(w->size(), QImage::Format_RGB32);
        image.fill(Qt::white);
        w->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        return image;
    };
    QCOMPARE(onWhite(back), onWhite(&arrow));
    QVERIFY(waitForNetworkIdle());
}

Q_DECLARE_METATYPE(FakeReply)

void TestRecipePage::listThatFailedIsNeverSaved_data()
{
    QTest::addColumn<FakeReply>("answer");
    QTest::newRow("refused") << FakeReply::envelope(500, QString());
    QTest::newRow("service not reached") << FakeReply::raw("<html>bad gateway</html>", "text/html", 502);
}

// The list of foods did not load: saving would send an empty choice and erase the saved one. The
// page says the list failed, saves nothing, and loads it again when asked.
void TestRecipePage::listThatFailedIsNeverSaved()
{
    QFETCH(FakeReply, answer);
    env.data().clearRequests();
    env.data().setReply("GET", "/api/home/getDietList", answer);
    env.reply("GET", "/api/home/updateDietDefault", "{}");
    auto *nav = new JKBaseNavgationController(new ViewController);
    env.window->setRootViewController(nav);
    QPointer<TheRecipeViewController> page = new TheRecipeViewController;
    nav->pushViewController(page, false);
    QTRY_VERIFY(page->loadFailedView() && page->loadFailedView()->isVisibleTo(page));
    QVERIFY(!page->isLoaded());

    page->saveButtonBlock();
    QVERIFY(waitForNetworkIdle());
    QCOMPARE(env.count("/api/home/updateDietDefault"), 0);
    QCOMPARE(nav->topViewController(), page.data());

    env.reply("GET", "/api/home/getDietList", R"({"diet_plan":[{"type":"1","list":[{"id":"1","is_selected":"1"}]}]})");
    QVERIFY(page->reloadButton());
    page->reloadButton()->click();
    QTRY_VERIFY(page->isLoaded());
    QVERIFY(!page->loadFailedView()->isVisibleTo(page));
    QCOMPARE(page->visibleCells().size(), 1);
    page->saveButtonBlock();
    QTRY_COMPARE(env.count("/api/home/updateDietDefault"), 1);
    QCOMPARE(env.last("/api/home/updateDietDefault").query().value("ids"), QStringLiteral("1,"));
}

QTEST_MAIN(TestRecipePage)
#include "tst_recipe_page.moc"
