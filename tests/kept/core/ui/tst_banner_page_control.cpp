#include "kept/core/ui/BannerPageControl.h"
#include "platform/ui/Animation.h"

#include <QPropertyAnimation>
#include <QTest>

// The page control's bar while it moves: rebuilding the dots mid-move puts it on the new dots.
class TestBannerPageControl final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { Animation::setEnabled(true); }

private:
    static int runningMoves(const BannerPageControl &control)
    {
        int running = 0;
        for (const QPropertyAnimation *move : control.selectView()->findChildren<QPropertyAnimation *>())
            running += move->state() == QAbstractAnimation::Running ? 1 : 0;
        return running;
    }

private slots:

    void rebuildWhileTheBarMovesKeepsItOnTheDots()
    {
        BannerPageControl control;
        control.resize(200, 20);
        control.setPageCount(5);
        control.setCurrentPage(4);                  // a one-second move towards the last of five dots
        QTRY_VERIFY(control.selectView()->x() > 0); // under way
        control.setPageCount(2);
        QCOMPARE(control.currentPage(), 1);
        const QWidget *dot = control.dotArray().at(1);
        const auto onDot = [&] {
            const QRect bar = control.selectView()->geometry();
            return bar.center().x() == dot->geometry().center().x() &&
                   control.dotBgView()->rect().contains(bar.center());
        };
        QVERIFY2(onDot(), qPrintable(QStringLiteral("bar at %1, dot at %2")
                                         .arg(control.selectView()->geometry().center().x())
                                         .arg(dot->geometry().center().x())));
        // And nothing is left to carry it elsewhere.
        QCOMPARE(runningMoves(control), 0);
    }

    void aNewMoveReplacesTheOldOne()
    {
        BannerPageControl control;
        control.resize(200, 20);
        control.setPageCount(5);
        control.setCurrentPage(4);
        QTRY_VERIFY(control.selectView()->x() > 0);
        control.setCurrentPage(0);
        const int target = control.dotArray().at(0)->geometry().center().x();
        // One move at a time: the move to the last dot is gone.
        QCOMPARE(runningMoves(control), 1);
        QTRY_COMPARE_WITH_TIMEOUT(control.selectView()->geometry().center().x(), target, 3000);
    }
};

QTEST_MAIN(TestBannerPageControl)
#include "tst_banner_page_control.moc"
