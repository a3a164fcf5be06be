/*
 * Checks the state the app keeps on the local machine: the key-value store in its home folder, the
 * settings that environment variables can override, and the replaceable clock. The store tests
 * write through the shared UserDefaults object, reset that object to imitate a restart, and read
 * again, so the values have to come from the file. Each test begins with no file and a fresh
 * shared object. Environment variables and the shared clock are process-wide, so the tests that
 * change them put them back.
 */
#include "core/AppSettings.h"
#include "core/Clock.h"
#include "core/UserDefaults.h"
#include "tests/support/MockClock.h"

#include <QtTest>

class TestLocalState final : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void defaultsLiveInTheAppFolder();
    void valuesSurviveARestart_data();
    void valuesSurviveARestart();
    void missingKeyReadsEmpty();
    void resetKeepsNamedKeysInOneWrite();
    void settingsOverrides();
    void clockCanBeReplaced();
};

void TestLocalState::init()
{
    // Both steps are needed: the file would bring old values back after a reset, and the shared
    // object could still hold them after the file is gone.
    QFile::remove(AppSettings::homeDirectory() + "/userdefaults.ini");
    UserDefaults::resetStandardUserDefaults();
}

void TestLocalState::defaultsLiveInTheAppFolder()
{
    // The test relies on NOMVARA_HOME being set by whoever starts it, and stops here when it is
    // not.
    const QString home = qEnvironmentVariable("NOMVARA_HOME");
    QVERIFY(!home.isEmpty());
    QCOMPARE(AppSettings::homeDirectory(), QDir(home).absolutePath());
    // The value comes first and the key second. The file must exist right after this call, with no
    // separate save.
    UserDefaults::standardUserDefaults().setObject("1", "ISFIRST");
    QCOMPARE(UserDefaults::standardUserDefaults().filePath(), QDir(home).absoluteFilePath("userdefaults.ini"));
    QVERIFY(QFile::exists(QDir(home).absoluteFilePath("userdefaults.ini")));
}

void TestLocalState::valuesSurviveARestart_data()
{
    // Each row holds text that a careless INI writer would damage: commas can turn a value into a
    // list, a leading @ and @Variant( are QSettings notation, = ; # and brackets are INI syntax,
    // and a raw line break would split the entry.
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::newRow("flag") << "ISLOGIN"
                          << "1";
    QTest::newRow("chinese json") << "service_info" << QStringLiteral(R"({"title":"在线客服","qq":"123"})");
    QTest::newRow("commas") << "online_service"
                            << "a, b, c";
    QTest::newRow("ini syntax") << "UID"
                                << "=;#[x]\\@Variant(0)";
    QTest::newRow("leading at") << "IDFA"
                                << "@abc";
    QTest::newRow("line breaks") << "USERINFO"
                                 << "a\nb\r\nc";
    QTest::newRow("empty") << "PAYSW"
                           << "";
}

void TestLocalState::valuesSurviveARestart()
{
    QFETCH(QString, key);
    QFETCH(QString, value);
    UserDefaults::standardUserDefaults().setObject(value, key);
    UserDefaults::resetStandardUserDefaults();
    QCOMPARE(UserDefaults::standardUserDefaults().stringForKey(key), value);
    // Needed for the empty row: an empty value and a missing key read as equal strings, and this
    // call tells them apart.
    QVERIFY(UserDefaults::standardUserDefaults().hasObjectForKey(key));
}

void TestLocalState::missingKeyReadsEmpty()
{
    UserDefaults &defaults = UserDefaults::standardUserDefaults();
    QCOMPARE(defaults.stringForKey("UID"), QString());
    QVERIFY(!defaults.hasObjectForKey("UID"));
    defaults.setObject("x", "UID");
    // The removal has to reach the file as well, which is why the key is looked up again after a
    // reset.
    defaults.removeObjectForKey("UID");
    UserDefaults::resetStandardUserDefaults();
    QVERIFY(!UserDefaults::standardUserDefaults().hasObjectForKey("UID"));
}

void TestLocalState::resetKeepsNamedKeysInOneWrite()
{
    UserDefaults &defaults = UserDefaults::standardUserDefaults();
    defaults.setObject("old-uid", "UID");
    defaults.setObject("1", "ISLOGIN");
    defaults.setObject("1", "ISFIRST");
    defaults.setObject("0", "AUDITSTATE");
    // Of the four stored keys, ISFIRST and AUDITSTATE keep their values, ISLOGIN goes, and UID
    // takes the new value from the second argument. NEVERSET is named as kept but had no value, so
    // it must not appear as an empty entry.
    defaults.resetKeepingKeys({"ISFIRST", "AUDITSTATE", "NEVERSET"}, {{"UID", "new-uid"}});

    UserDefaults::resetStandardUserDefaults();
    const QMap<QString, QString> expected{{"ISFIRST", "1"}, {"AUDITSTATE", "0"}, {"UID", "new-uid"}};
    QCOMPARE(UserDefaults::standardUserDefaults().dictionaryRepresentation(), expected);
    // No stray temporary file is left beside the store.
    const QStringList files = QDir(AppSettings::homeDirectory()).entryList({"userdefaults*"}, QDir::Files);
    QCOMPARE(files, QStringList{"userdefaults.ini"});
}

void TestLocalState::settingsOverrides()
{
    // The slash at the end is cut off. A value of blanks, as set below, counts as not set, and the
    // built-in https address is used.
    qputenv("NOMVARA_DATA_URL", "http://127.0.0.1:9/");
    QCOMPARE(AppSettings::dataUrl(), "http://127.0.0.1:9");
    qputenv("NOMVARA_DATA_URL", "  ");
    QVERIFY(AppSettings::dataUrl().startsWith("https://"));
    qunsetenv("NOMVARA_DATA_URL");
    qputenv("NOMVARA_ACCOUNT_URL", "http://localhost:7");
    QCOMPARE(AppSettings::accountUrl(), "http://localhost:7");
    qunsetenv("NOMVARA_ACCOUNT_URL");
    QVERIFY(!AppSettings::agreementUrl().endsWith('/'));
    QVERIFY(!AppSettings::appVersion().isEmpty());
}

void TestLocalState::clockCanBeReplaced()
{
    const qint64 before = Clock::shared().monotonicMs();
    QVERIFY(Clock::shared().monotonicMs() >= before);
    // Thirty seconds before midnight at the end of a month: 45 seconds later it is 00:00:15 on 1
    // February, so day and month both roll over.
    MockClock mock(QDateTime(QDate(2024, 1, 31), QTime(23, 59, 30), QTimeZone("Asia/Shanghai")));
    {
        // While this object lives, Clock::shared() answers from the mock. Its monotonic time must
        // advance by the same 45 seconds, or 45000 ms.
        ScopedClock scoped(mock);
        const qint64 startMono = Clock::shared().monotonicMs();
        mock.advanceSeconds(45);
        QCOMPARE(Clock::shared().now().date(), QDate(2024, 2, 1));
        QCOMPARE(Clock::shared().now().time(), QTime(0, 0, 15));
        QCOMPARE(Clock::shared().monotonicMs() - startMono, 45'000);
        QCOMPARE(Clock::shared().timeZone().id(), QByteArray("Asia/Shanghai"));
        QCOMPARE(Clock::shared().secondsSince1970(), mock.now().toSecsSinceEpoch());
    }
    // Past the inner scope the real clock is back. The five-second margin allows for time passing
    // between the two readings.
    QVERIFY(qAbs(Clock::shared().now().secsTo(QDateTime::currentDateTime())) < 5);
}

QTEST_GUILESS_MAIN(TestLocalState)
#include "tst_local_state.moc"
