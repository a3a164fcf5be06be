/*
 * Pins the clock to 2024-03-09 07:06:05 and checks the date helpers against it, so the results do
 * not depend on the day of the run.
 */
#include "fakes/MockClock.h"
#include "kept/core/NSDateCategory.h"

#include <QDateTime>
#include <QTest>
#include <QTimeZone>

class TestDateCategory final : public QObject
{
    Q_OBJECT

private slots:
    void nowAndConversions();
};

void TestDateCategory::nowAndConversions()
{
    MockClock clock(QDateTime(QDate(2024, 3, 9), QTime(7, 6, 5), QTimeZone("Asia/Shanghai")));
    ScopedClock scoped(clock);
    QCOMPARE(NSDateCategory::currentYear(), 2024);
    QCOMPARE(NSDateCategory::currentMonthString(), "03");
    QCOMPARE(NSDateCategory::currentDayString(), "09");
    QCOMPARE(NSDateCategory::currentYearString(), "2024");
    // A null format falls back to year-month-day.
    QCOMPARE(NSDateCategory::toStringWithFormatter(QString()), "2024-03-09");
    QCOMPARE(NSDateCategory::toStringWithFormatter("HH:mm"), "07:06");
    const NSDateCategory::Components parts = NSDateCategory::components(clock.now());
    QCOMPARE(parts.hour, 7);
    QCOMPARE(parts.second, 5);
    // 1.7e12 ms is 1,700,000,000 s after the epoch, which is 22:13:20 UTC on 14 November 2023.
    QCOMPARE(NSDateCategory::dateWithJavaMillisecond(1.7e12).toUTC(),
             QDateTime(QDate(2023, 11, 14), QTime(22, 13, 20), QTimeZone::utc()));
    // Infinity has no millisecond count, so the date must come back invalid.
    QVERIFY(!NSDateCategory::dateWithJavaMillisecond(qInf()).isValid());
}

QTEST_GUILESS_MAIN(TestDateCategory)
#include "tst_date_category.moc"
