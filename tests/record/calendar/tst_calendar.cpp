/*
 * Checks the month grid as plain data, then the calendar view that draws it, then the popup that
 * reports a tapped day. The data tests pass the present day in, while the views take it from the
 * environment's clock, which stands at 14 March 2024. That month begins on a Friday, so five blank
 * cells come before the 1st, and the index of a day is 5 plus the day minus 1 throughout.
 */
#include "tests/support/RecordTestEnv.h"

#include "platform/ui/Button.h"
#include "platform/ui/ScreenMetrics.h"
#include "record/calendar/EBCalendarDayCell.h"
#include "record/calendar/EBCalendarModel.h"
#include "record/calendar/EBCalendarView.h"
#include "record/calendar/EBCalenderNavigationView.h"
#include "record/calendar/EBCalenderWeekView.h"
#include "record/calendar/recordSelectTimeView.h"

#include <QLabel>
#include <QPointer>
#include <QTest>

class TestCalendar final : public QObject
{
    Q_OBJECT

private:
    RecordTestEnv env;

private slots:
    // One environment serves all tests. If it does not start, QtTest skips the test functions.
    void initTestCase() { QVERIFY(env.start()); }
    void cleanupTestCase() { env.stop(); }

    // The model count is the blanks plus the days of the month, and the lines are that count over
    // seven, rounded up. August 2020 has 6 + 31 = 37 models and needs 6 lines; February 2015 fills
    // exactly 4.
    void monthGrid_data()
    {
        QTest::addColumn<QDate>("day");
        QTest::addColumn<int>("blanks");
        QTest::addColumn<int>("models");
        QTest::addColumn<int>("lines");
        QTest::newRow("starts on Sunday") << QDate(2024, 9, 17) << 0 << 30 << 5;
        QTest::newRow("starts on Saturday, 31 days") << QDate(2020, 8, 1) << 6 << 37 << 6;
        QTest::newRow("February, non-leap, from Sunday") << QDate(2015, 2, 28) << 0 << 28 << 4;
        QTest::newRow("leap February from Thursday") << QDate(2024, 2, 29) << 4 << 33 << 5;
        QTest::newRow("March 2024 from Friday") << QDate(2024, 3, 14) << 5 << 36 << 6;
    }
    void monthGrid()
    {
        QFETCH(QDate, day);
        QFETCH(int, blanks);
        // The first date picks the month and its day does not matter. The second stands for the
        // present day.
        const QList<EBCalendarModel> models = EBCalendarModel::monthData(day, QDate(2024, 3, 14));
        QTEST(int(models.size()), "models");
        QTEST(EBCalendarModel::lineCount(models.size()), "lines");
        // Blanks fill the first line up to the weekday of the 1st. A month that starts on Sunday
        // has none and skips this loop.
        for (int i = 0; i < blanks; ++i) {
            QVERIFY(models.at(i).isBlank());
            QVERIFY(!models.at(i).date().isValid());
        }
        QCOMPARE(models.at(blanks).day, qint64(1));
        QCOMPARE(models.at(blanks).date(), QDate(day.year(), day.month(), 1));
        // The list ends with the last day of the month: the final line is not filled up with
        // blanks.
        QCOMPARE(models.last().day, qint64(day.daysInMonth()));
    }

    void todayIsMarked()
    {
        const QList<EBCalendarModel> models = EBCalendarModel::monthData(QDate(2024, 3, 1), QDate(2024, 3, 14));
        // Counting the marks also catches a second marked day, which a look at the 14th alone
        // would miss.
        int todays = 0;
        for (const EBCalendarModel &m : models)
            todays += m.today ? 1 : 0;
        QCOMPARE(todays, 1);
        QVERIFY(models.at(5 + 13).today);
        // Another month has no today.
        for (const EBCalendarModel &m : EBCalendarModel::monthData(QDate(2024, 4, 1), QDate(2024, 3, 14)))
            QVERIFY(!m.today);
    }

    // The view is given no date, so the month it shows has to come from the test clock.
    void calendarShowsMonthOfToday()
    {
        EBCalendarView calendar(QRect(0, 0, 375, 280));
        QCOMPARE(calendar.navigationView()->showDateLabel()->text(), QStringLiteral("2024-03"));
        QCOMPARE(calendar.currentYear(), qint64(2024));
        QCOMPARE(calendar.currentMonth(), qint64(3));
        QCOMPARE(calendar.weekView()->weeks(), (QStringList{"日", "一", "二", "三", "四", "五", "六"}));
        QCOMPARE(calendar.cells().size(), 36);
        // The calendar is not shown in this test, so isVisible() would be false for any child.
        // isHidden() tells whether the button itself was hidden.
        QVERIFY(calendar.navigationView()->nextMonthButton()->isHidden());
        // Every line of days lies inside the calendar so each can be tapped.
        const QWidget *last = calendar.cells().last();
        // The last of the 36 cells stands alone on the sixth line, so it is the one that would
        // stick out at the bottom. Cells are 375 / 7 = 53 wide in whole pixels.
        const QRect inCalendar(last->mapTo(&calendar, QPoint(0, 0)), last->size());
        QVERIFY(calendar.rect().contains(inCalendar));
        QCOMPARE(inCalendar.width(), 375 / 7);
        QCOMPARE(inCalendar.height(), 35);
        QCOMPARE(calendar.cells().at(5 + 13)->dayText(), QStringLiteral("14"));
        QVERIFY(calendar.cells().at(5 + 13)->model().today);
        QCOMPARE(calendar.cells().first()->dayText(), QString());
    }

    void tappingDays()
    {
        QWidget host;
        host.resize(375, 667);
        // The popup is declared after its parent and so is destroyed first, which keeps the parent
        // from deleting an object on the stack.
        recordSelectTimeView popup(QRect(0, 0, 375, 667), &host);
        host.show();
        QStringList picked;
        popup.setRecordSelectTimeViewBlok([&picked](const QString &day) { picked << day; });
        EBCalendarView *calendar = popup.calendarView();

        QTest::mouseClick(calendar->cells().at(2), Qt::LeftButton); // a blank
        QVERIFY(picked.isEmpty());
        QVERIFY(!calendar->selectedDate().isValid());

        // Days after the present one can be picked too.
        QTest::mouseClick(calendar->cells().at(5 + 19), Qt::LeftButton); // the 20th, after today
        QCOMPARE(picked, QStringList{"2024-03-20"});
        QCOMPARE(calendar->selectedDate(), QDate(2024, 3, 20));
        QVERIFY(calendar->cells().at(5 + 19)->model().selected);

        QTest::mouseClick(calendar->cells().at(5 + 13), Qt::LeftButton); // today
        QCOMPARE(picked.last(), QStringLiteral("2024-03-14"));
        // Only one day is selected at a time: the pick of the 14th must clear the 20th.
        QVERIFY(!calendar->cells().at(5 + 19)->model().selected);
        QVERIFY(popup.isVisible()); // the record tab's completion removes it, not the pick
    }

    // In the popup the navigation's left button closes instead of changing the month. It hides the
    // popup at once, deletes it later and reports no day.
    void closeButtonRemovesPopup()
    {
        QWidget host;
        host.resize(375, 667);
        // Made on the heap because the popup deletes itself; the QPointer shows when that has
        // happened.
        QPointer<recordSelectTimeView> popup = new recordSelectTimeView(QRect(0, 0, 375, 667), &host);
        host.show();
        bool called = false;
        popup->setRecordSelectTimeViewBlok([&called](const QString &) { called = true; });
        QTest::mouseClick(popup->calendarView()->navigationView()->lastMonthButton(), Qt::LeftButton);
        QVERIFY(!popup->isVisible());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(popup.isNull());
        QVERIFY(!called);
    }

    // A taller status bar pushes the days down, so the calendar must grow past the height it was
    // given: 40 + 35 + 210 + 10 is already 295, against 280, before the bar is added.
    void tallStatusBarKeepsEveryLineTappable()
    {
        ScreenMetrics::setScreenSize(QSize(375, 812));
        const int status = ScreenMetrics::statusBarHeight();
        EBCalendarView calendar(QRect(0, 0, 375, 280));
        // The size is put back before the checks, because a failing check returns at once and
        // would leave the tall screen to later tests. The calendar has taken its height by then.
        ScreenMetrics::setScreenSize(QSize());
        QCOMPARE(calendar.height(), status + 40 + 35 + 6 * 35 + 10);
        const QWidget *last = calendar.cells().last();
        QVERIFY(calendar.rect().contains(QRect(last->mapTo(&calendar, QPoint(0, 0)), last->size())));
    }
};

QTEST_MAIN(TestCalendar)
#include "tst_calendar.moc"
