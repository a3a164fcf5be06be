/*
 * Checks the five-tab screen from bare geometry up to the live window. Static functions that place
 * the round button, test points and shape the curve are called with plain numbers; the other cases
 * put a TabbarViewController into a fresh window and look at its titles, accessibility, painting,
 * taps and reaction to a change of account. The shared env has to be started and the app's screens
 * registered before the first of them. The window is dropped after each case, while the screen
 * size and the account live outside it.
 */
#include "AppTestSupport.h"

#include "app/AppDelegate.h"
#include "app/LZCustomTabbar.h"
#include "app/TabbarViewController.h"
#include "core/UserIdentity.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScreenMetrics.h"
#include "platform/ui/Window.h"

#include "platform/ui/TabBar.h"
#include "tests/support/ScreenTestEnv.h"

#include <QAccessible>
#include <QTest>

namespace {
// The tab screen as the root of a new key window.
struct TabScreen
{
    Window &window;
    TabbarViewController *tabs = nullptr;

    // The constructor leaves the tabs as root of a window that has been waited for, with their
    // view loaded, so a case can use the bar at once. Nothing is deleted here: the struct only
    // points at objects that cleanup() lets go with the window.
    explicit TabScreen(ScreenTestEnv &env) : window(env.freshWindow())
    {
        tabs = new TabbarViewController;
        window.setRootViewController(tabs);
        // Offscreen the window is exposed at once; a display that does not expose it fails the checks after.
        (void)QTest::qWaitForWindowExposed(&window);
        tabs->loadViewIfNeeded();
    }
};
} // namespace

// The five-tab main screen and its bar with the raised centre button.
class TestTabbar final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(env.start());
        AppDelegate::registerScreens();
        OpenedScreens::install();
    }
    void cleanup() { env.window.reset(); } // each case's screens go with it
    void cleanupTestCase() { env.stop(); }

    // The rows pin the tappable area as the bar's rectangle joined with a circle wider than the
    // 52-point button. Around the centre (187.5, 11.5), the point at y -21 is 32.5 away and
    // inside, while y -21.2 is 32.7 away and outside. On the diagonal, (160, -5) is about 32.1
    // away and (150, -5) about 41.
    void hitTest_data()
    {
        QTest::addColumn<QSizeF>("bar");
        QTest::addColumn<bool>("notched");
        QTest::addColumn<QPointF>("point");
        QTest::addColumn<bool>("inside");
        const QSizeF phone(375, 49);
        QTest::newRow("button centre") << phone << false << QPointF(187.5, 11.5) << true;
        QTest::newRow("raised part of the button") << phone << false << QPointF(187.5, -14) << true;
        QTest::newRow("circle edge above the bar") << phone << false << QPointF(187.5, -21) << true;
        QTest::newRow("just outside the circle") << phone << false << QPointF(187.5, -21.2) << false;
        QTest::newRow("diagonal inside") << phone << false << QPointF(160, -5) << true;
        QTest::newRow("diagonal outside") << phone << false << QPointF(150, -5) << false;
        QTest::newRow("above the bar, far left") << phone << false << QPointF(10, -1) << false;
        QTest::newRow("inside the bar, left") << phone << false << QPointF(10, 10) << true;
        QTest::newRow("bar's bottom-right corner") << phone << false << QPointF(374, 48) << true;
        QTest::newRow("below the bar") << phone << false << QPointF(10, 50) << false;
        QTest::newRow("notched phone raised part") << QSizeF(375, 83) << true << QPointF(187.5, -20) << true;
        // Without the notch flag the centre of an 83-point bar lies at y 28.5, so this point is
        // 48.5 away and misses. In the row before, the flag puts the centre at 11.5, and the same
        // point is 31.5 away and hits.
        QTest::newRow("tall bar, not a listed phone") << QSizeF(375, 83) << false << QPointF(187.5, -20) << false;
    }

    void hitTest()
    {
        QFETCH(QSizeF, bar);
        QFETCH(bool, notched);
        QFETCH(QPointF, point);
        QFETCH(bool, inside);
        // The centre comes from buttonCentre() and not from the row, so a change to its placement
        // shows up here as well.
        const QPointF centre = LZCustomTabbar::buttonCentre(bar, notched);
        QCOMPARE(LZCustomTabbar::pointInside(point, bar, centre), inside);
    }

    // The centre is halfway across and 13 points above the middle of the bar's height: 49 / 2 - 13
    // = 11.5 and 83 / 2 - 13 = 28.5. A notched bar gives the same 11.5 as the plain 49-point one,
    // since the 34 points it has more lie below the items.
    void buttonCentre()
    {
        QCOMPARE(LZCustomTabbar::buttonCentre(QSizeF(375, 49), false), QPointF(187.5, 11.5));
        QCOMPARE(LZCustomTabbar::buttonCentre(QSizeF(375, 83), true), QPointF(187.5, 11.5));
        QCOMPARE(LZCustomTabbar::buttonCentre(QSizeF(768, 83), false), QPointF(384, 28.5));
    }

    // The curve runs from the second point at 0 to the third at 1; the outer two are only its
    // neighbours. Segments that each move on by one point therefore meet without a gap.
    void splinePassesThroughItsControlPoints()
    {
        const QPointF p0(0, 20), p1(122.5, 20), p2(187.5, 0), p3(252.5, 20);
        QCOMPARE(LZCustomTabbar::getPoint(0, p0, p1, p2, p3), p1);
        QCOMPARE(LZCustomTabbar::getPoint(1, p0, p1, p2, p3), p2);
    }

    void fiveTabsAndTheRaisedButton()
    {
        Window &window = env.freshWindow();
        auto *tabs = new TabbarViewController;
        window.setRootViewController(tabs);
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        tabs->loadViewIfNeeded();

        const QList<ViewController *> stacks = tabs->viewControllers();
        QCOMPARE(stacks.size(), 5);
        const QStringList titles = {"断食", "数据", "记录", "体重", "我的"};
        const QStringList screens = {"HomeViewController", "DataViewController", "RecordViewController",
                                     "WeightViewController", "MeViewController"};
        for (int i = 0; i < 5; ++i) {
            auto *nav = qobject_cast<NavigationController *>(stacks.at(i));
            QVERIFY(nav);
            QCOMPARE(nav->rootViewController()->objectName(), screens.at(i));
            QCOMPARE(nav->effectiveTabBarItem().title, titles.at(i));
        }
        // The middle tab has a title but no image of its own, as the round button stands in that
        // place.
        QVERIFY(stacks.at(2)->effectiveTabBarItem().image.isEmpty());
        QCOMPARE(stacks.at(0)->effectiveTabBarItem().selectedImage, QStringLiteral("tabbar_oneselect"));

        LZCustomTabbar *bar = tabs->customTabBar();
        QVERIFY(bar);
        Button *raised = bar->button();
        QCOMPARE(bar->button(), raised); // created once
        QCOMPARE(raised->size(), QSize(52, 52));
        // It rises 14.5 points above the bar's top edge.
        const QRect barTop = bar->barRect();
        QCOMPARE(barTop.top() - raised->geometry().top(), 15); // 14.5 rounded to whole points
        QVERIFY(bar->inputRegion().contains(raised->geometry().center()));
        // Five points above the bar and far to the left, the input region must end, or the bar
        // would swallow taps meant for the page.
        QVERIFY(!bar->inputRegion().contains(QPoint(10, barTop.top() - 5)));

        QCOMPARE(tabs->selectedIndex(), 0);
        // The round button acts as the middle tab, so a click has to move the selection from 0 to
        // 2.
        raised->click();
        QCOMPARE(tabs->selectedIndex(), 2);

        // The white backing is added once, however often the screen appears.
        const QList<QWidget *> subviews = bar->subviews();
        // Two direct calls with the same list stand for repeated appearances. Backings are then
        // counted by their tag, so one that was already there when the screen appeared counts too.
        LZCustomTabbar::setTabBarUI(subviews, bar, Qt::red, Qt::white);
        LZCustomTabbar::setTabBarUI(subviews, bar, Qt::red, Qt::white);
        int backings = 0;
        for (QWidget *w : bar->barBackground()->findChildren<QWidget *>())
            backings += w->property("tag").toInt() == LZCustomTabbar::kBackingTag ? 1 : 0;
        QCOMPARE(backings, 1);
    }

    void tabsArePageTabsThatSwitchThroughTheirAction()
    {
        TabScreen screen(env);
        TabBar *bar = screen.tabs->tabBar();
        const QStringList titles = {"断食", "数据", "记录", "体重", "我的"};
        QAccessibleInterface *list = QAccessible::queryAccessibleInterface(bar);
        QVERIFY(list);
        QCOMPARE(list->role(), QAccessible::PageTabList);
        // Tab 0 is selected at the start, so it comes last; that way each tab is still unselected
        // when its turn comes, as the check below demands.
        for (int i : {3, 1, 4, 2, 0}) {
            QAccessibleInterface *tab = QAccessible::queryAccessibleInterface(bar->button(i));
            QVERIFY(tab);
            QCOMPARE(tab->role(), QAccessible::PageTab);
            QCOMPARE(tab->text(QAccessible::Name), titles.at(i));
            QVERIFY(tab->state().selectable);
            QVERIFY(!tab->state().selected);
            QVERIFY(tab->actionInterface());
            QCOMPARE(tab->actionInterface()->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
            // The press goes through the accessibility interface and not through a mouse event,
            // which is the way a screen reader would switch tabs. The checks after it do not wait,
            // so the switch has to be complete when doAction() returns.
            tab->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
            // The same as a tap: the tab is selected and its page is the one shown.
            QCOMPARE(screen.tabs->selectedIndex(), i);
            QVERIFY(screen.tabs->selectedViewController()->isVisible());
            // Exactly one page may be visible: a page left showing behind the new one would fail
            // here.
            for (ViewController *other : screen.tabs->viewControllers())
                QCOMPARE(other->isVisible(), other == screen.tabs->selectedViewController());
            QVERIFY(tab->state().selected);
            for (int j = 0; j < titles.size(); ++j)
                if (j != i)
                    QVERIFY(!QAccessible::queryAccessibleInterface(bar->button(j))->state().selected);
        }
    }

    // One row per selected tab, so the title is measured both while its own tab is selected (row
    // 2) and while another one is.
    void recordTitleIsClearOfTheRaisedButton_data()
    {
        QTest::addColumn<int>("selected");
        for (int i = 0; i < 5; ++i)
            QTest::addRow("tab %d selected", i) << i;
    }

    void recordTitleIsClearOfTheRaisedButton()
    {
        QFETCH(int, selected);
        TabScreen screen(env);
        screen.tabs->setSelectedIndex(selected);
        LZCustomTabbar *bar = screen.tabs->customTabBar();
        TabBarButton *record = bar->button(2);
        QCOMPARE(record->item().title, QStringLiteral("记录"));
        // The ink rectangle is in the tab button's own coordinates; moving it by the button's
        // position brings it into the bar's, where the round button's geometry is given.
        const QRectF ink = record->titleInkRect().translated(record->pos());
        QVERIFY(!ink.isEmpty());
        // Taken as QRectF so that the centre is exact. For a 52-point width QRect::center() would
        // round to 25 points from the left edge instead of 26.
        const QRectF button = bar->button()->geometry();
        const QPointF centre = button.center();
        const qreal radius = button.width() / 2.0;
        // No corner or edge point of the title's ink lies under the round button.
        for (const QPointF &p : {ink.topLeft(), ink.topRight(), QPointF(ink.center().x(), ink.top()), ink.bottomLeft(),
                                 ink.bottomRight()}) {
            const QPointF d = p - centre;
            // Squared distances spare the root: with a radius of 26 the sum has to exceed 676. The
            // middle of the top edge is among the points because a title centred under the button
            // can have both corners clear and still touch the circle there.
            QVERIFY2(d.x() * d.x() + d.y() * d.y() > radius * radius,
                     qPrintable(QStringLiteral("(%1, %2)").arg(p.x()).arg(p.y())));
        }
        // And it stays inside the bar.
        QVERIFY(ink.bottom() <= bar->barRect().bottom() + 1);
        // The other titles share its baseline.
        QCOMPARE(bar->button(0)->titleInkRect().bottom(), record->titleInkRect().bottom());
    }

    // The taller screen asks for 34 points, so its titles must stay clear of the whole bottom
    // inset; the shorter one asks for a margin of 4.
    void titlesKeepRoomAboveTheBottomEdge_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<int>("room"); // at least this many points below every title's ink
        QTest::newRow("375 x 667") << QSize(375, 667) << 4;
        QTest::newRow("375 x 812, above the inset") << QSize(375, 812) << 34;
    }

    void titlesKeepRoomAboveTheBottomEdge()
    {
        QFETCH(QSize, screen);
        QFETCH(int, room);
        // The size has to be set before the tab screen is made, so that the screen is built for
        // it. It is global, and a failing check returns early, so the guard below puts it back on
        // every way out.
        ScreenMetrics::setScreenSize(screen);
        const auto restore = qScopeGuard([] { ScreenMetrics::setScreenSize({}); });
        TabScreen tabScreen(env);
        tabScreen.window.resize(screen);
        LZCustomTabbar *bar = tabScreen.tabs->customTabBar();
        // The bar reaches its place only once the resize has been laid out, so the measurements
        // wait for it. The - 1 is there because QRect::bottom() is the last row inside the
        // rectangle, not the edge below it.
        QTRY_COMPARE(bar->geometry().bottom(), tabScreen.tabs->height() - 1);
        const int edge = bar->barRect().bottom() + 1; // the window's bottom edge, in the bar
        for (int i = 0; i < 5; ++i) {
            const QRectF ink = bar->button(i)->titleInkRect().translated(bar->button(i)->pos());
            QVERIFY2(edge - ink.bottom() >= room, qPrintable(QStringLiteral("%1: %2").arg(i).arg(edge - ink.bottom())));
        }
        // The round button keeps its place over the items: 14.5 points above the bar's top edge.
        QCOMPARE(bar->barRect().top() - bar->button()->geometry().top(), 15);
        // The page above ends where the bar begins.
        QCOMPARE(tabScreen.tabs->selectedViewController()->geometry().bottom() + 1, bar->y() + bar->barRect().top());
    }

    void backingReachesAboveTheWholeBarWithoutTakingTaps()
    {
        TabScreen screen(env);
        ViewController *page = screen.tabs->selectedViewController();
        // A plain child widget paints its window colour only with this set. With the page red and
        // its children hidden, a white pixel above the bar can come only from the backing.
        page->setAutoFillBackground(true);
        QPalette palette = page->palette();
        palette.setColor(QPalette::Window, QColor(255, 0, 0));
        page->setPalette(palette);
        for (QWidget *w : page->findChildren<QWidget *>())
            w->hide();
        LZCustomTabbar *bar = screen.tabs->customTabBar();
        // The backing comes with the screen's first appearance.
        QTRY_VERIFY(!bar->barBackground()->findChildren<QWidget *>().isEmpty());
        // Mapped into the window's coordinates, since both the grabbed picture and childAt() below
        // work in those.
        const int barTop = bar->mapTo(&screen.window, bar->barRect().topLeft()).y();
        const QImage shot = screen.window.grab().toImage();
        const qreal ratio = shot.devicePixelRatio();
        // On a scaled display the picture has more pixels than the window has points: at a ratio
        // of 2, the point (5, 100) is read at pixel (10, 200).
        const auto colourAt = [&](int x, int y) { return shot.pixelColor(QPoint(x, y) * ratio); };
        // Five points above the bar, far from the button: white backing, across the whole width.
        for (int x : {5, 60, 320, 370})
            QCOMPARE(colourAt(x, barTop - 5), QColor(Qt::white));
        // Fifteen points above: the page.
        QCOMPARE(colourAt(5, barTop - 15), QColor(255, 0, 0));
        // A tap on the backing reaches the page, not the bar.
        QWidget *hit = screen.window.childAt(QPoint(5, barTop - 5));
        QVERIFY(hit);
        // What is seen and what is hit differ on purpose: the pixel here is the backing's white,
        // yet the widget found must be the page or something inside it.
        QVERIFY(hit == page || page->isAncestorOf(hit));
        // The raised part of the button still takes taps.
        const QPoint raised = bar->button()->mapTo(&screen.window, QPoint(26, 4));
        // The point lies halfway across the button and 4 points below its top, which is still some
        // 10 points above the bar's edge.
        QCOMPARE(screen.window.childAt(raised), static_cast<QWidget *>(bar->button()));
    }

    void currentScreenIsFound()
    {
        Window &window = env.freshWindow();
        auto *tabs = new TabbarViewController;
        window.setRootViewController(tabs);
        tabs->loadViewIfNeeded();
        tabs->setSelectedIndex(3);
        // Each tab holds a NavigationController, so the search has to go on through the stack to
        // the screen inside it; stopping at the selected tab would give the wrong object name.
        ViewController *shown = TabbarViewController::findCurrentShowingViewControllerFrom(tabs);
        QVERIFY(shown);
        QCOMPARE(shown->objectName(), QStringLiteral("WeightViewController"));
    }

    // Another account: pages pushed in the other tabs showed the old one's data, so those tabs go back
    // to their first screen (which asks again for the new identifier); the tab in use keeps its page.
    void anotherAccountTakesTheOtherTabsBackToTheirFirstScreen()
    {
        // An account is set before the tabs exist, so that the later identifier is a change of
        // account and not a first login.
        UserIdentity::setUid(QStringLiteral("acc-1"));
        Window &window = env.freshWindow();
        auto *tabs = new TabbarViewController;
        window.setRootViewController(tabs);
        tabs->loadViewIfNeeded();
        const QList<ViewController *> stacks = tabs->viewControllers();
        QCOMPARE(stacks.size(), 5);
        auto *record = qobject_cast<NavigationController *>(stacks.at(2));
        auto *me = qobject_cast<NavigationController *>(stacks.at(4));
        QVERIFY(record && me);
        // Pushed while tab 0 is selected, so this page sits in a tab that is not in use when the
        // account changes. The one pushed after selecting tab 4 sits in the tab that is.
        record->pushViewController(new ViewController, false);
        tabs->setSelectedIndex(4);
        me->pushViewController(new ViewController, false);
        QCOMPARE(record->viewControllers().size(), 2);

        UserIdentity::setUid(QStringLiteral("acc-2"));
        // The other tab's return to its first screen may need the event loop, so it is waited for.
        // Only after that does it mean something that the tab in use still has both of its pages.
        QTRY_COMPARE(record->viewControllers().size(), 1);
        QCOMPARE(me->viewControllers().size(), 2);
        QCOMPARE(tabs->selectedIndex(), 4);
    }

private:
    ScreenTestEnv env;
};

QTEST_MAIN(TestTabbar)
#include "tst_tabbar.moc"
