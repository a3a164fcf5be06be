#include "AppTestSupport.h"

#include "app/AppDelegate.h"
#include "app/LZCustomTabbar.h"
#include "app/TabbarViewController.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScreenMetrics.h"
#include "platform/ui/Window.h"

#include <QtTest>

// The five-tab main screen and its bar with the raised centre button.
class TestTabbar final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        Animation::setEnabled(false);
        AppDelegate::registerScreens();
        OpenedScreens::install();
    }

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
        QTest::newRow("tall bar, not a listed phone") << QSizeF(375, 83) << false << QPointF(187.5, -20) << false;
    }

    void hitTest()
    {
        QFETCH(QSizeF, bar);
        QFETCH(bool, notched);
        QFETCH(QPointF, point);
        QFETCH(bool, inside);
        const QPointF centre = LZCustomTabbar::buttonCentre(bar, notched);
        QCOMPARE(LZCustomTabbar::pointInside(point, bar, centre), inside);
    }

    void buttonCentre()
    {
        QCOMPARE(LZCustomTabbar::buttonCentre(QSizeF(375, 49), false), QPointF(187.5, 11.5));
        QCOMPARE(LZCustomTabbar::buttonCentre(QSizeF(375, 83), true), QPointF(187.5, 11.5));
        QCOMPARE(LZCustomTabbar::buttonCentre(QSizeF(768, 83), false), QPointF(384, 28.5));
    }

    void splinePassesThroughItsControlPoints()
    {
        const QPointF p0(0, 20), p1(122.5, 20), p2(187.5, 0), p3(252.5, 20);
        QCOMPARE(LZCustomTabbar::getPoint(0, p0, p1, p2, p3), p1);
        QCOMPARE(LZCustomTabbar::getPoint(1, p0, p1, p2, p3), p2);
    }

    void fiveTabsAndTheRaisedButton()
    {
        Window window;
        window.resize(ScreenMetrics::size());
        auto *tabs = new TabbarViewController;
        window.setRootViewController(tabs);
        window.makeKeyAndVisible();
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
        QVERIFY(!bar->inputRegion().contains(QPoint(10, barTop.top() - 5)));

        QCOMPARE(tabs->selectedIndex(), 0);
        raised->click();
        QCOMPARE(tabs->selectedIndex(), 2);

        // The white backing is added once, however often the screen appears.
        QList<QWidget *> subviews = bar->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
        LZCustomTabbar::setTabBarUI(subviews, bar, Qt::red, Qt::white);
        LZCustomTabbar::setTabBarUI(subviews, bar, Qt::red, Qt::white);
        int backings = 0;
        for (QWidget *w : bar->barBackground()->findChildren<QWidget *>())
            backings += w->property("tag").toInt() == LZCustomTabbar::kBackingTag ? 1 : 0;
        QCOMPARE(backings, 1);
    }

    void currentScreenIsFound()
    {
        Window window;
        window.resize(ScreenMetrics::size());
        auto *tabs = new TabbarViewController;
        window.setRootViewController(tabs);
        window.makeKeyAndVisible();
        tabs->loadViewIfNeeded();
        tabs->setSelectedIndex(3);
        ViewController *shown = TabbarViewController::findCurrentShowingViewControllerFrom(tabs);
        QVERIFY(shown);
        QCOMPARE(shown->objectName(), QStringLiteral("WeightViewController"));
    }
};

QTEST_MAIN(TestTabbar)
#include "tst_tabbar.moc"
