/*
 * Checks the texts and dates of JXDateUtils against a clock and zones chosen by each test. Most
 * tests install a MockClock through ScopedClock, which sets the current time and the device's
 * zone, and compare the results with fixed texts. Three zones are kept apart: the device's, which
 * plain reading and writing follow; Shanghai, which timestampSwitchTime() uses; and the process's
 * own TZ, which must not disturb the conversions. The data functions supply the rows, and unusable
 * input is expected to give an empty text, "0" or an invalid date.
 */
#include "core/JXDateUtils.h"
#include "fakes/MockClock.h"

#include <QDateTime>
#include <QTest>

#include <time.h>

namespace {
// Takes wall time in the named zone, not UTC: at("Asia/Shanghai", 2024, 3, 5, 8, 30) is 00:30 UTC.
QDateTime at(const char *zone, int y, int mo, int d, int h, int mi, int s = 0)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s), QTimeZone(zone));
}
} // namespace

class TestDateUtils final : public QObject
{
    Q_OBJECT

private slots:
    void nowTexts_data();
    void nowTexts();
    void readWriteInDeviceZone_data();
    void readWriteInDeviceZone();
    void hoursAfter_data();
    void hoursAfter();
    void timestampTexts();
    void conversions_data();
    void conversions();
    void conversionsInsideTheProcessZonesGap_data();
    void conversionsInsideTheProcessZonesGap();
    void unicodePatterns_data();
    void unicodePatterns();
};

void TestDateUtils::nowTexts_data()
{
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<QString>("day");
    QTest::addColumn<QString>("times");
    QTest::newRow("leading zeros") << at("Asia/Shanghai", 2024, 3, 5, 9, 5, 7) << "2024-03-05"
                                   << "2024-03-05 09:05:07";
    // 30 December 2024 lies in week 1 of 2025: the calendar year must stay 2024.
    QTest::newRow("end of December") << at("Asia/Shanghai", 2024, 12, 30, 23, 59, 59) << "2024-12-30"
                                     << "2024-12-30 23:59:59";
}

void TestDateUtils::nowTexts()
{
    QFETCH(QDateTime, now);
    QFETCH(QString, day);
    QFETCH(QString, times);
    MockClock clock(now);
    // Needs a name, since an unnamed guard would be destroyed at the end of this statement.
    // Declared after the clock, it is also destroyed before it.
    ScopedClock scoped(clock);
    QCOMPARE(JXDateUtils::getYYYYMMDDCurrentTime(), day);
    const QString current = JXDateUtils::getCurrentTimes();
    QCOMPARE(current, times);
    // Positions 11 and 12, counted from 0, hold the hour: "09" in "2024-03-05 09:05:07".
    QCOMPARE(current.mid(11, 2), times.mid(11, 2));
}

void TestDateUtils::readWriteInDeviceZone_data()
{
    QTest::addColumn<QByteArray>("zone");
    QTest::addColumn<qint64>("utcSecondsOf0830");
    // 2024-03-05 08:30 local in three zones.
    QTest::newRow("UTC+8") << QByteArray("Asia/Shanghai") << qint64(1709598600);
    // The same wall time comes later further west: 8 hours, or 28800 seconds, after the Shanghai
    // row.
    QTest::newRow("UTC") << QByteArray("UTC") << qint64(1709627400);
    // New York is still on standard time on 5 March, so this is 1709627400 + 18000.
    QTest::newRow("UTC-5") << QByteArray("America/New_York") << qint64(1709645400);
}

void TestDateUtils::readWriteInDeviceZone()
{
    QFETCH(QByteArray, zone);
    QFETCH(qint64, utcSecondsOf0830);
    // The second argument sets the device's zone apart from the current time, which is the same
    // instant in each row.
    MockClock clock(at("UTC", 2024, 3, 5, 0, 0), QTimeZone(zone));
    ScopedClock scoped(clock);

    QCOMPARE(JXDateUtils::getTimeStrWithString("2024-03-05 08:30"), QString::number(utcSecondsOf0830));
    const QDateTime read = JXDateUtils::CXdateFromString("2024-03-05 08:30");
    QCOMPARE(read.toSecsSinceEpoch(), utcSecondsOf0830);
    QCOMPARE(JXDateUtils::CXstringFromDate(read), "2024-03-05 08:30");
    QCOMPARE(JXDateUtils::stringFromDate(read), "03-05");
    QCOMPARE(JXDateUtils::getTimeFromTimesTamp(double(utcSecondsOf0830)), "2024-03-05 08:30");
    // Timestamps are also accepted as text, with a fraction.
    QCOMPARE(JXDateUtils::getTimeFromTimesTamp(QString::number(utcSecondsOf0830) + ".9"), "2024-03-05 08:30");
    // A date alone means midnight in the device's zone; converting first makes the check
    // independent of the zone the result carries.
    QCOMPARE(JXDateUtils::dateFromString("2024-03-05").toTimeZone(QTimeZone(zone)).time(), QTime(0, 0));

    // The whole input must fit the pattern: a missing date or time, month 13 and trailing words
    // are all refused.
    for (const char *bad : {"", "abc", "2024-03-05", "08:30", "2024-13-05 08:30", "2024-03-05 08:30 extra"}) {
        // Failure is the text "0" here, not an empty string.
        QCOMPARE(JXDateUtils::getTimeStrWithString(bad), "0");
        QVERIFY(!JXDateUtils::CXdateFromString(bad).isValid());
    }
    QVERIFY(!JXDateUtils::dateFromString("05/03/2024").isValid());
    QCOMPARE(JXDateUtils::CXstringFromDate(QDateTime()), QString());
}

void TestDateUtils::hoursAfter_data()
{
    QTest::addColumn<qint64>("hours");
    QTest::addColumn<QString>("expected");
    // 20:00 plus 16 hours is hour 36, which is 12:00 on the next day.
    QTest::newRow("eating window into next day") << qint64(16) << "2024-03-06 12:00";
    QTest::newRow("back two hours") << qint64(-2) << "2024-03-05 18:00";
    QTest::newRow("zero") << qint64(0) << "2024-03-05 20:00";
    // This many hours turned into seconds no longer fits in 64 bits, so the result must be an
    // invalid date, which is written as an empty text.
    QTest::newRow("overflowing count gives no date") << std::numeric_limits<qint64>::max() << "";
    // A guard against large positive counts alone would miss this end of the range.
    QTest::newRow("overflowing negative count") << std::numeric_limits<qint64>::min() << "";
}

void TestDateUtils::hoursAfter()
{
    QFETCH(qint64, hours);
    QFETCH(QString, expected);
    MockClock clock(at("Asia/Shanghai", 2024, 3, 5, 20, 0));
    ScopedClock scoped(clock);
    const QDateTime start = JXDateUtils::CXdateFromString("2024-03-05 20:00");
    QCOMPARE(JXDateUtils::CXstringFromDate(JXDateUtils::getDate(start, hours)), expected);
}

void TestDateUtils::timestampTexts()
{
    // The named zone whatever the device's.
    MockClock clock(at("UTC", 2024, 3, 5, 0, 0), QTimeZone("America/New_York"));
    ScopedClock scoped(clock);
    // Second 0 is midnight UTC, 08:00 in Shanghai. The device's New York zone would give 19:00 on
    // the day before.
    QCOMPARE(JXDateUtils::timestampSwitchTime(0, "yyyy-MM-dd HH:mm"), "1970-01-01 08:00");
    QCOMPARE(JXDateUtils::timestampSwitchTime(1709598600, "MM月dd日 HH:mm"), QStringLiteral("03月05日 08:30"));
    // Too far off for a date, so the text is empty rather than a wrapped year.
    QCOMPARE(JXDateUtils::timestampSwitchTime(std::numeric_limits<qint64>::max(), "yyyy"), QString());
    // NaN has no integer value, so it must be caught before the timestamp is turned into whole
    // seconds.
    QCOMPARE(JXDateUtils::getTimeFromTimesTamp(qQNaN()), QString());
}

void TestDateUtils::conversions_data()
{
    QTest::addColumn<QString>("input");
    // Five expected texts for each input, one for each conversion, in the order conversions()
    // checks them.
    QTest::addColumn<QString>("ymd");
    QTest::addColumn<QString>("ymdhm");
    QTest::addColumn<QString>("ymdhms");
    QTest::addColumn<QString>("mdhm");
    QTest::addColumn<QString>("md");

    // The fraction is read but appears in none of the outputs.
    QTest::newRow("milliseconds") << "2024-03-05 08:30:15.250"
                                  << "2024-03-05"
                                  << "2024-03-05 08:30"
                                  << "2024-03-05 08:30:15"
                                  << "03-05 08:30"
                                  << "03-05";
    QTest::newRow("minutes") << "2024-03-05 08:30"
                             << "2024-03-05"
                             << "2024-03-05 08:30"
                             << "2024-03-05 08:30:00"
                             << "03-05 08:30"
                             << "03-05";
    // Fields are cut off, not rounded: 23:59:59 gives 23:59 and stays on the same day.
    QTest::newRow("seconds") << "2024-12-30 23:59:59"
                             << "2024-12-30"
                             << "2024-12-30 23:59"
                             << "2024-12-30 23:59:59"
                             << "12-30 23:59"
                             << "12-30";
    // A missing time counts as midnight, whereas the missing date in the next row makes the input
    // unusable.
    QTest::newRow("date only") << "2024-03-05"
                               << "2024-03-05"
                               << "2024-03-05 00:00"
                               << "2024-03-05 00:00:00"
                               << "03-05 00:00"
                               << "03-05";
    QTest::newRow("time only") << "08:30:15"
                               << ""
                               << ""
                               << ""
                               << ""
                               << "";
    QTest::newRow("empty") << ""
                           << ""
                           << ""
                           << ""
                           << ""
                           << "";
    QTest::newRow("words") << "明天"
                           << ""
                           << ""
                           << ""
                           << ""
                           << "";
}

void TestDateUtils::conversions()
{
    QFETCH(QString, input);
    QFETCH(QString, ymd);
    QFETCH(QString, ymdhm);
    QFETCH(QString, ymdhms);
    QFETCH(QString, mdhm);
    QFETCH(QString, md);
    // Read and written in Shanghai, so the device's zone changes nothing.
    for (const char *zone : {"Asia/Shanghai", "America/Los_Angeles"}) {
        MockClock clock(at("UTC", 2024, 3, 5, 0, 0), QTimeZone(zone));
        ScopedClock scoped(clock);
        QCOMPARE(JXDateUtils::conversionDate_YYYYMMDD(input), ymd);
        QCOMPARE(JXDateUtils::conversionDate_YYYYMMDDhhmm(input), ymdhm);
        QCOMPARE(JXDateUtils::conversionDate_YYYYMMDDhhmmss(input), ymdhms);
        QCOMPARE(JXDateUtils::conversionDate_MMDDHHMM(input), mdhm);
        QCOMPARE(JXDateUtils::conversionDate_MMDD(input), md);
        // QCOMPARE treats a null and an empty QString as equal, so this separate check is needed
        // to show that failure gives an empty text that is not null.
        QVERIFY(!JXDateUtils::conversionDate_MMDD(input).isNull());
    }
}

// The process's own zone (TZ), not only the mock clock's: the conversions must not pass through it.
class ScopedProcessZone final
{
public:
    // Members are initialised before the body runs, so the old value is saved before TZ is
    // overwritten.
    explicit ScopedProcessZone(const QByteArray &zone) : m_had(qEnvironmentVariableIsSet("TZ")), m_old(qgetenv("TZ"))
    {
        qputenv("TZ", zone);
        // Makes the C library read TZ again; changing the variable alone may leave the old zone in
        // use.
        tzset();
    }
    ~ScopedProcessZone()
    {
        // qgetenv() returns an empty value for both an unset and an empty TZ, and the two mean
        // different zones, so the flag decides which to restore.
        if (m_had)
            qputenv("TZ", m_old);
        else
            qunsetenv("TZ");
        tzset();
    }

private:
    bool m_had;
    QByteArray m_old;
};

void TestDateUtils::conversionsInsideTheProcessZonesGap_data()
{
    QTest::addColumn<QByteArray>("zone");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("ymdhms");
    // Each wall time falls into that zone's spring-forward gap (Santiago's at midnight).
    QTest::newRow("Berlin") << QByteArray("Europe/Berlin") << "2024-03-31 02:30"
                            << "2024-03-31 02:30:00";
    QTest::newRow("New York") << QByteArray("America/New_York") << "2024-03-10 02:30"
                              << "2024-03-10 02:30:00";
    QTest::newRow("New York with seconds") << QByteArray("America/New_York") << "2024-03-10 02:30:15.250"
                                           << "2024-03-10 02:30:15";
    // Clocks there jump from 00:00 to 01:00 on this day, so the midnight assumed for a date alone
    // does not exist locally.
    QTest::newRow("Santiago date only") << QByteArray("America/Santiago") << "2024-09-08"
                                        << "2024-09-08 00:00:00";
}

void TestDateUtils::conversionsInsideTheProcessZonesGap()
{
    QFETCH(QByteArray, zone);
    QFETCH(QString, input);
    QFETCH(QString, ymdhms);
    // Must come before any local date is made, and lasts until the end of the test.
    ScopedProcessZone processZone(zone);
    // The zone really is in force: that wall time does not exist in local time here.
    const QDateTime local = QDateTime::fromString(ymdhms, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    // Qt may report a skipped time as invalid or move it, for example 02:30 to 03:30; either
    // proves the gap. Without this check the test could pass in a zone that has no gap at all.
    QVERIFY(!local.isValid() || local.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) != ymdhms);
    MockClock clock(at("UTC", 2024, 3, 5, 0, 0), QTimeZone(zone));
    ScopedClock scoped(clock);
    QCOMPARE(JXDateUtils::conversionDate_YYYYMMDDhhmmss(input), ymdhms);
    // The other texts are cut from the full one: the first 16 characters of "2024-03-31 02:30:00"
    // are "2024-03-31 02:30", and 11 characters from position 5 are "03-31 02:30".
    QCOMPARE(JXDateUtils::conversionDate_YYYYMMDDhhmm(input), ymdhms.left(16));
    QCOMPARE(JXDateUtils::conversionDate_YYYYMMDD(input), ymdhms.left(10));
    QCOMPARE(JXDateUtils::conversionDate_MMDDHHMM(input), ymdhms.mid(5, 11));
    QCOMPARE(JXDateUtils::conversionDate_MMDD(input), ymdhms.mid(5, 5));
}

void TestDateUtils::unicodePatterns_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("expected");
    QTest::newRow("week-based year letter reads as calendar year") << "YYYY-MM-dd"
                                                                   << "2024-12-30";
    QTest::newRow("milliseconds") << "HH:mm:ss.SSS"
                                  << "08:30:15.250";
    // Text between single quotes is copied as it stands, and single M and d add no leading zeros.
    QTest::newRow("quoted literal") << "yyyy'年'M'月'd'日'" << QStringLiteral("2024年12月30日");
    QTest::newRow("letters without meaning are literal") << "yyyy Q x"
                                                         << "2024 Q x";
    // Inside quotes, two quotes stand for one: 'h''s' gives h's after the hour 08.
    QTest::newRow("escaped quote") << "HH'h''s'"
                                   << "08h's";
}

void TestDateUtils::unicodePatterns()
{
    QFETCH(QString, pattern);
    QFETCH(QString, expected);
    // Built and written in the same zone, so no shift can hide a mistake in the pattern.
    const QDateTime date(QDate(2024, 12, 30), QTime(8, 30, 15, 250), JXDateUtils::shanghai());
    QCOMPARE(JXDateUtils::formatDate(date, pattern, JXDateUtils::shanghai()), expected);
}

// Needs no display, only a core application, as nothing here touches the interface.
QTEST_GUILESS_MAIN(TestDateUtils)
#include "tst_date_utils.moc"
