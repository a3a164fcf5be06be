#include "core/JKBaseNavgationController.h"
#include "core/ViewExtensions.h"
#include "home/recipe/TheRecipeHeaderView.h"
#include "home/recipe/TheRecipeTableViewCell.h"
#include "home/recipe/TheRecipeViewController.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "tests/plan/PlanTestSupport.h"
#include "tests/support/ScreenTestEnv.h"

#include <QScreen>
#include <QtTest>

// The meal choice page paints every pixel of its area: nothing of the page below shows through
// its list, also after the list changes. Read from what the window really holds (the screen's
// copy), not from a fresh rendering, which would paint the parents again.
class TestMealChoicePaint final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(env.start()); }
    void cleanupTestCase() { env.stop(); }
    void nothingOfThePageBelowShows();

private:
    QImage onScreen() const
    {
        Window *window = env.window.get();
        return window->screen()->grabWindow(window->winId()).toImage().scaled(window->size());
    }
    ScreenTestEnv env;
};

void TestMealChoicePaint::nothingOfThePageBelowShows()
{
    env.reply("GET", "/api/home/getDietList", R"({"diet_plan":[
        {"type":"1","list":[{"id":"1","name":"燕麦","heat":"180","weight":"250","is_selected":"1"},
                            {"id":"2","name":"鸡蛋","is_selected":"0"},{"id":"3","name":"面包","is_selected":"0"},
                            {"id":"4","name":"豆浆","is_selected":"0"},{"id":"5","name":"蓝莓","is_selected":"0"}]},
        {"type":"2","list":[{"id":"6","name":"米饭","is_selected":"0"}]}]})");
    // A page below in a colour the meal choice never uses.
    auto *below = new ViewController;
    const QColor marker(255, 0, 255);
    ViewExt::setBackgroundColor(below, marker);
    auto *nav = new JKBaseNavgationController(below);
    env.window->setRootViewController(nav);
    QTest::qWait(50);

    auto *page = new TheRecipeViewController;
    nav->pushViewController(page, true);
    QTRY_COMPARE(page->visibleCells().size(), 5);
    nav->finishTransition();

    const auto countMarker = [&] {
        QTest::qWait(50);
        const QImage image = onScreen();
        int found = 0;
        for (int y = 0; y < image.height(); y += 2)
            for (int x = 0; x < image.width(); x += 2)
                found += QColor(image.pixel(x, y)) == marker ? 1 : 0;
        return found;
    };
    QCOMPARE(countMarker(), 0);
    // Fewer rows after a meal change: the rows' old place is painted too.
    tapThroughWindow(page->headerView()->twoButton());
    QCOMPARE(page->visibleCells().size(), 1);
    QCOMPARE(countMarker(), 0);
}

QTEST_MAIN(TestMealChoicePaint)
#include "tst_meal_choice_paint.moc"
