// Wheel picker, banner page control, 375-point layout scaling and the pager.
#include "core/ui/BannerPageControl.h"
#include "core/ui/JKBaseTabBarController.h"
#include "core/ui/JXLayout375.h"
#include "platform/ui/Images.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScreenMetrics.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/WheelPicker.h"

#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

class TestWidgets final : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { ScreenMetrics::setScreenSize({}); }

    void wheelPickerSelectsRows()
    {
        WheelPicker picker;
        picker.resize(120, 210);
        QStringList rows;
        for (int i = 30; i <= 300; ++i)
            rows << QString::number(i);
        picker.setRows(rows);
        QCOMPARE(picker.rowHeight(), 35);
        QSignalSpy picked(&picker, &WheelPicker::rowPicked);
        picker.setCurrentRow(32);
        QCOMPARE(picker.currentText(), QStringLiteral("62"));
        picker.setCurrentRow(10000);
        QCOMPARE(picker.currentRow(), int(rows.size()) - 1);
        picker.setCurrentRow(-5);
        QCOMPARE(picker.currentRow(), 0);
        QCOMPARE(picked.count(), 0); // code never reports a pick
        picker.show();
        QTest::keyClick(&picker, Qt::Key_Down);
        QCOMPARE(picker.currentRow(), 1);
        QCOMPARE(picked.count(), 1);
        QCOMPARE(picked.last().at(0).toInt(), 1);
        // A tap one row below the band picks that row.
        QTest::mouseClick(&picker, Qt::LeftButton, {}, QPoint(60, 105 + 35));
        QCOMPARE(picker.currentRow(), 2);
        QCOMPARE(picked.last().at(0).toInt(), 2);
        picker.setRows({});
        QTest::keyClick(&picker, Qt::Key_Down);
        QCOMPARE(picker.currentRow(), 0);
    }

    void pageControlLayout()
    {
        BannerPageControl control;
        control.resize(200, 20);
        control.setNormalColor(Qt::gray);
        QVERIFY(control.dotArray().isEmpty());
        control.setPageCount(5);
        QCOMPARE(control.pageCount(), 5);
        QCOMPARE(control.dotBgView()->width(), 64);
        const auto dots = control.dotArray();
        QCOMPARE(dots.size(), 5);
        QCOMPARE(dots.at(0)->width(), 8);
        QCOMPARE(dots.at(1)->x() - (dots.at(0)->x() + dots.at(0)->width()), 6);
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
        control.setCurrentPage(10);
        QCOMPARE(control.currentPage(), 4);
        control.setCurrentPage(-2);
        QCOMPARE(control.currentPage(), 0);
        control.setCurrentPage(4);
        control.tapView(QPoint(199, 10)); // right of the bar on the last page
        QCOMPARE(control.currentPage(), 4);
        QCOMPARE(selected, QList<qint64>{4});
        control.tapView(QPoint(0, 10));
        QCOMPARE(control.currentPage(), 3);
        control.setPageCount(2);
        QCOMPARE(control.currentPage(), 1);
    }

    void layout375()
    {
        ScreenMetrics::setScreenSize(QSize(320, 568));
        const QRectF r = JX_CGRectMake375::JX_CGRectMakeWithX(10, 20, 100, 50, QStringLiteral("W,h"));
        QVERIFY(qAbs(r.x() - 8.5333) < 0.001);
        QVERIFY(qAbs(r.y() - 17.0315) < 0.001);
        QCOMPARE(r.width(), 100.0);
        QCOMPARE(r.height(), 50.0);
        QVERIFY(qAbs(JX_CGRectMake375::JX_SizeMakeWithFontSize(16) - 14.72) < 1e-9);
        ScreenMetrics::setScreenSize(QSize(414, 736));
        QVERIFY(qAbs(JX_CGRectMake375::JX_SizeMakeWithFontSize(16) - 16.48) < 1e-9);
        ScreenMetrics::setScreenSize(QSize(375, 812));
        QCOMPARE(JX_CGRectMake375::JX_SizeMakeWithFontSize(16), 16.0);
        QCOMPARE(JX_CGRectMake375::JX_NumberMakeForWidth(123), 123.0);
        QCOMPARE(ScreenMetrics::statusBarHeight(), 44);
        QCOMPARE(ScreenMetrics::bottomInset(), 34);
    }

    void buttonDrivenPagerIgnoresWheel()
    {
        ScrollView pager;
        pager.resize(375, 400);
        pager.setContentSize(QSize(6 * 375, 0));
        pager.setPagingEnabled(true);
        pager.setScrollEnabled(false);
        QSignalSpy rest(&pager, &ScrollView::didEndDecelerating);
        QWheelEvent wheel(QPointF(10, 10), QPointF(10, 10), QPoint(), QPoint(-120, 0), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(&pager, &wheel);
        QVERIFY(!wheel.isAccepted());
        QCOMPARE(pager.contentOffset(), QPoint(0, 0));
        pager.scrollToPage(3, true);
        QCOMPARE(pager.currentPage(), 3);
        QCOMPARE(rest.count(), 1);
        pager.scrollToPage(99, false);
        QCOMPARE(pager.currentPage(), 5);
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
        QCOMPARE(children.at(1)->effectiveTabBarItem().title, QStringLiteral("二"));
        QCOMPARE(tabs.tabBar()->button(0)->accessibleName(), QStringLiteral("一"));
        tabs.hideDefaultTabBarView();
        QVERIFY(tabs.tabBar()->isHidden());
    }

    void imagesByName()
    {
        QVERIFY(Images::exists(QStringLiteral("箭头")));
        QVERIFY(Images::exists(QStringLiteral("success.png")));
        QVERIFY(Images::exists(QStringLiteral("warn")));
        QVERIFY(!Images::exists(QStringLiteral("no-such-image")));
        QCOMPARE(Images::pixmap(QStringLiteral("箭头"), QSize(25, 25), 2).size(), QSize(50, 50));
    }
};

QTEST_MAIN(TestWidgets)
#include "tst_widgets.moc"
