#include "core/UserDefaults.h"
#include "core/ui/JKBaseNavgationController.h"
#include "core/ui/ViewExtensions.h"
#include "home/recipe/TheRecipeHeaderView.h"
#include "home/recipe/TheRecipeTableViewCell.h"
#include "home/recipe/TheRecipeViewController.h"
#include "plan/detail/UserPlanViewController.h"
#include "plan/list/NomvaraViewController.h"
#include "plan/onboarding/LeadTheProblemViewController.h"
#include "plan/problem/ProblemIdentificationViewController.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "tests/support/ScreenTestEnv.h"
#include "tests/support/Taps.h"

#include <QScreen>
#include <QTest>

#include <utility>

// A pushed screen paints every pixel of its area: nothing of the page below shows through, also
// after its content changes. Read from what the window really holds (the screen's copy), not from
// a fresh rendering, which would paint the parents again.
class TestScreenPaint final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(env.start()); }
    void cleanupTestCase() { env.stop(); }
    void nothingOfThePageBelowShows();
    void planScreensPaintTheirWholeArea_data();
    void planScreensPaintTheirWholeArea();

private:
    // Sampled pixels of this colour on screen once the paints still due have been made: the window
    // is grabbed until two grabs in a row, with the events between them delivered, agree (-1 when it
    // never settles).
    int countOnScreen(const QColor &color) const
    {
        QImage previous;
        QImage current = onScreen();
        bool first = true;
        const bool settled = QTest::qWaitFor([&] {
            if (std::exchange(first, false))
                return false; // nothing queued has run yet
            previous = std::exchange(current, onScreen());
            return current == previous;
        });
        return settled ? countIn(current, color) : -1;
    }
    static int countIn(const QImage &image, const QColor &color)
    {
        int found = 0;
        for (int y = 0; y < image.height(); y += 2)
            for (int x = 0; x < image.width(); x += 2)
                found += QColor(image.pixel(x, y)) == color ? 1 : 0;
        return found;
    }
    // A navigation stack whose first page is this colour.
    NavigationController *stackOver(const QColor &color)
    {
        auto *below = new ViewController;
        ViewExt::setBackgroundColor(below, color);
        auto *nav = new JKBaseNavgationController(below);
        env.window->setRootViewController(nav);
        return nav;
    }
    QImage onScreen() const
    {
        Window *window = env.window.get();
        return window->screen()->grabWindow(window->winId()).toImage().scaled(window->size());
    }
    ScreenTestEnv env;
};

void TestScreenPaint::nothingOfThePageBelowShows()
{
    env.reply("GET", "/api/home/getDietList", R"({"diet_plan":[
        {"type":"1","list":[{"id":"1","name":"燕麦","heat":"180","weight":"250","is_selected":"1"},
                            {"id":"2","name":"鸡蛋","is_selected":"0"},{"id":"3","name":"面包","is_selected":"0"},
                            {"id":"4","name":"豆浆","is_selected":"0"},{"id":"5","name":"蓝莓","is_selected":"0"}]},
        {"type":"2","list":[{"id":"6","name":"米饭","is_selected":"0"}]}]})");
    // A page below in a colour the meal choice never uses.
    const QColor marker(255, 0, 255);
    NavigationController *nav = stackOver(marker);
    QTRY_VERIFY(countIn(onScreen(), marker) > 0); // the page below is on screen

    auto *page = new TheRecipeViewController;
    nav->pushViewController(page, true);
    QTRY_COMPARE(page->visibleCells().size(), 5);
    nav->finishTransition();

    QCOMPARE(countOnScreen(marker), 0);
    // Fewer rows after a meal change: the rows' old place is painted too.
    tapThroughWindow(page->headerView()->twoButton());
    QCOMPARE(page->visibleCells().size(), 1);
    QCOMPARE(countOnScreen(marker), 0);
}

void TestScreenPaint::planScreensPaintTheirWholeArea_data()
{
    QTest::addColumn<QString>("screen");
    QTest::newRow("plan list") << "list";
    QTest::newRow("plan detail, day") << "16";
    QTest::newRow("plan detail, week") << "18";
    QTest::newRow("questionnaire") << "questions";
    QTest::newRow("short questionnaire") << "problem";
}

void TestScreenPaint::planScreensPaintTheirWholeArea()
{
    QFETCH(QString, screen);
    UserDefaults::standardUserDefaults().setObject(QStringLiteral("1"), QStringLiteral("ISSHOWTIPIMAGE"));
    env.reply("GET", "/api/home/planDetail", R"({"id":"16","type":"1","goal":{"type":"3","target_content":"断食"},
        "dietary_setting":{"type":"2","daily_starttime":"2024-03-01 08:00","daily_endtime":"2024-03-01 16:00",
        "daily_durationtime":"8"},"diet_plan":[{"type":"1","num":"400","list":[{"name":"粥"}]}],
        "daily_goal":{"name1":"喝水"}})");
    if (screen == QLatin1String("18"))
        env.reply("GET", "/api/home/planDetail", R"({"id":"18","type":"2","goal":{"type":"1"},
            "dietary_setting":{"type":"1","daily_content":"每周两天控制热量"},"daily_goal":{}})");
    const QColor marker(255, 0, 255);
    NavigationController *nav = stackOver(marker);
    QTRY_VERIFY(countIn(onScreen(), marker) > 0); // the page below is on screen
    ViewController *page = nullptr;
    ScrollView *scroller = nullptr;
    if (screen == QLatin1String("list")) {
        auto *list = new NomvaraViewController;
        list->setType(QStringLiteral("1"));
        page = list;
    } else if (screen == QLatin1String("questions")) {
        page = new LeadTheProblemViewController;
    } else if (screen == QLatin1String("problem")) {
        page = new ProblemIdentificationViewController;
    } else {
        auto *detail = new UserPlanViewController;
        detail->setTypes(QStringLiteral("0"));
        detail->setIds(screen);
        page = detail;
    }
    nav->pushViewController(page, true);
    nav->finishTransition();
    if (auto *detail = qobject_cast<UserPlanViewController *>(page)) {
        QTRY_VERIFY(!detail->heightArray().isEmpty());
        scroller = detail->mainTable();
    }
    QCOMPARE(countOnScreen(marker), 0);
    if (scroller) {
        // Scrolled to the end, every row of the page has been on screen.
        scroller->setContentOffset(QPoint(0, scroller->contentSize().height()));
        QCOMPARE(countOnScreen(marker), 0);
    }
}

QTEST_MAIN(TestScreenPaint)
#include "tst_screen_paint.moc"
