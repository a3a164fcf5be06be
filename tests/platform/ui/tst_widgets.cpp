// Wheel picker, the pager and images by name.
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
    // Runs after each test, so that a screen size set in one cannot affect the next.
    void cleanup() { ScreenMetrics::setScreenSize({}); }

    void wheelPickerSelectsRows()
    {
        WheelPicker picker;
        picker.resize(120, 210);
        QStringList rows;
        for (int i = 30; i <= 300; ++i)
            rows << QString::number(i);
        picker.setRows(rows);
        // At 210 pixels high the picker shows six rows of 35 with its centre at y = 105. That is
        // why the tap at 105 + 35 further down lands one row below the selected one.
        QCOMPARE(picker.rowHeight(), 35);
        QSignalSpy picked(&picker, &WheelPicker::rowPicked);
        // Row 0 reads 30, so row 32 reads 62. Rows outside the list are clamped: of the 271 rows
        // the last is 270, and -5 becomes 0.
        picker.setCurrentRow(32);
        QCOMPARE(picker.currentText(), QStringLiteral("62"));
        picker.setCurrentRow(10000);
        QCOMPARE(picker.currentRow(), int(rows.size()) - 1);
        picker.setCurrentRow(-5);
        QCOMPARE(picker.currentRow(), 0);
        QCOMPARE(picked.count(), 0); // code never reports a pick
        picker.show();
        // User input, unlike the setter calls above, has to report its pick.
        QTest::keyClick(&picker, Qt::Key_Down);
        QCOMPARE(picker.currentRow(), 1);
        QCOMPARE(picked.count(), 1);
        QCOMPARE(picked.last().at(0).toInt(), 1);
        // A tap one row below the band picks that row.
        QTest::mouseClick(&picker, Qt::LeftButton, {}, QPoint(60, 105 + 35));
        QCOMPARE(picker.currentRow(), 2);
        QCOMPARE(picked.last().at(0).toInt(), 2);
        picker.setRows({});
        // With no rows a key has nothing to move to, and the current row must read 0.
        QTest::keyClick(&picker, Qt::Key_Down);
        QCOMPARE(picker.currentRow(), 0);
    }

    void buttonDrivenPagerIgnoresWheel()
    {
        ScrollView pager;
        pager.resize(375, 400);
        // Six pages of 375 pixels, numbered 0 to 5, so asking for page 99 ends on 5.
        pager.setContentSize(QSize(6 * 375, 0));
        pager.setPagingEnabled(true);
        pager.setScrollEnabled(false);
        QSignalSpy rest(&pager, &ScrollView::didEndDecelerating);
        QWheelEvent wheel(QPointF(10, 10), QPointF(10, 10), QPoint(), QPoint(-120, 0), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(&pager, &wheel);
        // Left unaccepted, the wheel event can go on to a parent that does scroll.
        QVERIFY(!wheel.isAccepted());
        QCOMPARE(pager.contentOffset(), QPoint(0, 0));
        pager.scrollToPage(3, true);
        QCOMPARE(pager.currentPage(), 3);
        // Scrolling by code still works with user scrolling off, and reports its end once, before
        // the call returns.
        QCOMPARE(rest.count(), 1);
        pager.scrollToPage(99, false);
        QCOMPARE(pager.currentPage(), 5);
    }

    void imagesByName()
    {
        QVERIFY(Images::exists(QStringLiteral("箭头")));
        QVERIFY(Images::exists(QStringLiteral("success.png")));
        QVERIFY(Images::exists(QStringLiteral("warn")));
        QVERIFY(!Images::exists(QStringLiteral("no-such-image")));
        // A size of 25 at a pixel ratio of 2 gives an image of 50 real pixels.
        QCOMPARE(Images::pixmap(QStringLiteral("箭头"), QSize(25, 25), 2).size(), QSize(50, 50));
    }
};

QTEST_MAIN(TestWidgets)
#include "tst_widgets.moc"
