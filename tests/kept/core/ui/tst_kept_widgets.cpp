// Banner page control, 375-point layout scaling and the base tab screen.
#include "kept/core/ui/BannerPageControl.h"
#include "kept/core/ui/JKBaseTabBarController.h"
#include "kept/core/ui/JXLayout375.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScreenMetrics.h"
#include "platform/ui/Window.h"

#include <QTest>

// Checks geometry and state of real widgets by exact numbers, so a changed dot size, gap or scale
// factor shows up here first.
class TestKeptWidgets final : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this after each test function. The screen size is static state, so without the
    // reset the size set by layout375 would carry over into the tests after it.
    void cleanup() { ScreenMetrics::setScreenSize({}); }

    void pageControlLayout()
    {
        BannerPageControl control;
        control.resize(200, 20);
        control.setNormalColor(Qt::gray);
        QVERIFY(control.dotArray().isEmpty());
        control.setPageCount(5);
        QCOMPARE(control.pageCount(), 5);
        // Five dots of 8 points and the four gaps of 6 between them make 5 * 8 + 4 * 6 = 64.
        QCOMPARE(control.dotBgView()->width(), 64);
        const auto dots = control.dotArray();
        QCOMPARE(dots.size(), 5);
        QCOMPARE(dots.at(0)->width(), 8);
        QCOMPARE(dots.at(1)->x() - (dots.at(0)->x() + dots.at(0)->width()), 6);
        // A count of zero is ignored instead of clearing the dots, so the 5 from before stays.
        control.setPageCount(0);
        QCOMPARE(control.pageCount(), 5);
    }

    void pageControlClampsAndTaps()
    {
        BannerPageControl control;
        control.resize(200, 20);
        QList<qint64> selected;
        control.selectAction = [&selected](qint64 page) { selected << page; };
        control.tapView(QPoint(150, 10)); // no dots: nothing
        QVERIFY(selected.isEmpty());
        control.setPageCount(5);
        // Pages count from 0, so with five pages 10 is pulled back to 4, and -2 below is raised to
        // 0.
        control.setCurrentPage(10);
        QCOMPARE(control.currentPage(), 4);
        control.setCurrentPage(-2);
        QCOMPARE(control.currentPage(), 0);
        control.setCurrentPage(4);
        control.tapView(QPoint(199, 10)); // right of the bar on the last page
        QCOMPARE(control.currentPage(), 4);
        QCOMPARE(selected, QList<qint64>{4});
        // A tap to the left goes back one page, from 4 to 3. It does not jump to the page nearest
        // the finger.
        control.tapView(QPoint(0, 10));
        QCOMPARE(control.currentPage(), 3);
        // Shrinking the count pulls the current page along: page 3 no longer exists among two
        // pages, so it becomes 1.
        control.setPageCount(2);
        QCOMPARE(control.currentPage(), 1);
    }

    void layout375()
    {
        ScreenMetrics::setScreenSize(QSize(320, 568));
        // Position scales against a 375 x 667 base: 10 * 320 / 375 = 8.5333 and 20 * 568 / 667 =
        // 17.0315. The "W,h" argument leaves width and height as given.
        const QRectF r = JX_CGRectMake375::JX_CGRectMakeWithX(10, 20, 100, 50, QStringLiteral("W,h"));
        QVERIFY(qAbs(r.x() - 8.5333) < 0.001);
        QVERIFY(qAbs(r.y() - 17.0315) < 0.001);
        QCOMPARE(r.width(), 100.0);
        QCOMPARE(r.height(), 50.0);
        // Font sizes move in gentler steps than the layout: 16 * 0.92 = 14.72 here and 16 * 1.03 =
        // 16.48 at width 414, where plain width scaling would give 13.65 and 17.66.
        QVERIFY(qAbs(JX_CGRectMake375::JX_SizeMakeWithFontSize(16) - 14.72) < 1e-9);
        ScreenMetrics::setScreenSize(QSize(414, 736));
        QVERIFY(qAbs(JX_CGRectMake375::JX_SizeMakeWithFontSize(16) - 16.48) < 1e-9);
        // At width 375 the factor is 1, so numbers come back unchanged. The height of 812 is what
        // the status bar and bottom inset checks below rest on.
        ScreenMetrics::setScreenSize(QSize(375, 812));
        QCOMPARE(JX_CGRectMake375::JX_SizeMakeWithFontSize(16), 16.0);
        QCOMPARE(JX_CGRectMake375::JX_NumberMakeForWidth(123), 123.0);
        QCOMPARE(ScreenMetrics::statusBarHeight(), 44);
        QCOMPARE(ScreenMetrics::bottomInset(), 34);
    }

    void baseTabBarControllerWrapsEachScreen()
    {
        JKBaseTabBarController tabs;
        tabs.setupChildViewController(new ViewController, QStringLiteral("一"), QStringLiteral("tabbar_one"),
                                      QStringLiteral("tabbar_oneselect"));
        tabs.setupChildViewController(new ViewController, QStringLiteral("二"), QString(), QString());
        const auto children = tabs.viewControllers();
        QCOMPARE(children.size(), 2);
        QVERIFY(qobject_cast<NavigationController *>(children.at(0)));
        // The title must be readable through the navigation controller wrapped around the screen,
        // because that wrapper is what the tab controller holds as its child.
        QCOMPARE(children.at(1)->effectiveTabBarItem().title, QStringLiteral("二"));
        QCOMPARE(tabs.tabBar()->button(0)->accessibleName(), QStringLiteral("一"));
        tabs.hideDefaultTabBarView();
        // The controller is not shown in this test, so isVisible() would be false anyway.
        // isHidden() tells whether the bar itself was hidden.
        QVERIFY(tabs.tabBar()->isHidden());
    }

    // Selecting a tab, resizing and popping a screen could each bring the bar back, so it is
    // checked after each. The window has to be on screen, or the isVisible() checks would pass
    // without proving anything.
    void hiddenDefaultTabBarStaysHidden()
    {
        Window window;
        window.makeKeyAndVisible();
        auto *tabs = new JKBaseTabBarController;
        tabs->setupChildViewController(new ViewController, "一", QString(), QString());
        tabs->setupChildViewController(new ViewController, "二", QString(), QString());
        window.setRootViewController(tabs);
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        tabs->hideDefaultTabBarView();
        QVERIFY(!tabs->tabBar()->isVisible());
        tabs->setSelectedIndex(1);
        QVERIFY(!tabs->tabBar()->isVisible());
        tabs->resize(ScreenMetrics::width(), ScreenMetrics::height() - 40);
        QVERIFY(!tabs->tabBar()->isVisible());
        auto *nav = qobject_cast<NavigationController *>(tabs->selectedViewController());
        QVERIFY(nav);
        auto *pushed = new ViewController;
        // A screen that hides the bar while pushed would normally give it back when popped. The
        // earlier hideDefaultTabBarView() has to win over that.
        pushed->setHidesBottomBarWhenPushed(true);
        nav->pushViewController(pushed, false);
        nav->popViewControllerAnimated(false);
        QVERIFY(!tabs->tabBar()->isVisible());
    }
};

QTEST_MAIN(TestKeptWidgets)
#include "tst_kept_widgets.moc"
