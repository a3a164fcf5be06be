#include "core/AppSettings.h"
#include "core/Clock.h"
#include "core/UserDefaults.h"
#include "fakes/MockClock.h"

#include <QTemporaryDir>
#include <QRegularExpression>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QDateTime>
#include <QTest>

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
    void unreadableValuesAreKept();
    void writtenOncePerBatch();
    void aFolderInPlaceOfTheStore();
    void appFolderIsPrivate();
    void settingsOverrides();
    void clockCanBeReplaced();
};

void TestLocalState::init()
{
    QFile::remove(AppSettings::homeDirectory() + "/userdefaults.ini");
    UserDefaults::resetStandardUserDefaults();
}

void TestLocalState::defaultsLiveInTheAppFolder()
{
    const QString home = qEnvironmentVariable("NOMVARA_HOME");
    QVERIFY(!home.isEmpty());
    QCOMPARE(AppSettings::homeDirectory(), QDir(home).absolutePath());
    UserDefaults::standardUserDefaults().setObject("1", "ISFIRST");
    QCOMPARE(UserDefaults::standardUserDefaults().filePath(), QDir(home).absoluteFilePath("userdefaults.ini"));
    // Written once the event loop turns.
    QTRY_VERIFY(QFile::exists(QDir(home).absoluteFilePath("userdefaults.ini")));
}

void TestLocalState::valuesSurviveARestart_data()
{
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
    QTest::newRow("spaces at both ends") << "service"
                                         << "  客服 400 ";
    QTest::newRow("quotes and escapes") << "USERINFO"
                                        << "say \"hi\" \\x41 \\n";
    QTest::newRow("control then hex digit") << "USERINFO"
                                            << QStringLiteral("a") + QChar(1) + QStringLiteral("Fb\tc\x7f0");
    QTest::newRow("key with space and han") << "键 one/two"
                                            << "v";
}

void TestLocalState::valuesSurviveARestart()
{
    QFETCH(QString, key);
    QFETCH(QString, value);
    UserDefaults::standardUserDefaults().setObject(value, key);
    UserDefaults::resetStandardUserDefaults();
    QCOMPARE(UserDefaults::standardUserDefaults().stringForKey(key), value);
    QVERIFY(UserDefaults::standardUserDefaults().hasObjectForKey(key));
}

void TestLocalState::missingKeyReadsEmpty()
{
    UserDefaults &defaults = UserDefaults::standardUserDefaults();
    QCOMPARE(defaults.stringForKey("UID"), QString());
    QVERIFY(!defaults.hasObjectForKey("UID"));
    defaults.setObject("x", "UID");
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
    defaults.resetKeepingKeys({"ISFIRST", "AUDITSTATE", "NEVERSET"}, {{"UID", "new-uid"}});

    UserDefaults::resetStandardUserDefaults();
    const QMap<QString, QString> expected{{"ISFIRST", "1"}, {"AUDITSTATE", "0"}, {"UID", "new-uid"}};
    QCOMPARE(UserDefaults::standardUserDefaults().dictionaryRepresentation(), expected);
    // No stray temporary file is left beside the store.
    const QStringList files = QDir(AppSettings::homeDirectory()).entryList({"userdefaults*"}, QDir::Files);
    QCOMPARE(files, QStringList{"userdefaults.ini"});
}

void TestLocalState::unreadableValuesAreKept()
{
    const QString path = AppSettings::homeDirectory() + "/userdefaults.ini";
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[General]\nUID=u-1\nODD=@Variant(\\0\\0\\0\\x7f\\0\\0garbage)\nBYTES=@ByteArray(raw)\n"
                   "[Other]\nDEEP=@Variant(junk)\n");
    }
    UserDefaults::resetStandardUserDefaults();
    UserDefaults &defaults = UserDefaults::standardUserDefaults();
    QCOMPARE(defaults.stringForKey("UID"), QStringLiteral("u-1"));
    QVERIFY(defaults.hasObjectForKey("ODD"));
    defaults.setObject("1", "ISLOGIN");
    defaults.synchronize();
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray written = file.readAll();
    // Written back exactly as they were, never as @Invalid().
    QVERIFY2(written.contains("ODD=@Variant(\\0\\0\\0\\x7f\\0\\0garbage)"), written.constData());
    QVERIFY2(written.contains("BYTES=@ByteArray(raw)"), written.constData());
    QVERIFY2(written.contains("[Other]\nDEEP=@Variant(junk)"), written.constData());
    QVERIFY(!written.contains("@Invalid"));
    UserDefaults::resetStandardUserDefaults();
    QCOMPARE(UserDefaults::standardUserDefaults().stringForKey("ISLOGIN"), QStringLiteral("1"));
    QCOMPARE(UserDefaults::standardUserDefaults().stringForKey("UID"), QStringLiteral("u-1"));
    // Set or removed, they are written as anything else.
    UserDefaults::standardUserDefaults().setObject("now text", "ODD");
    UserDefaults::standardUserDefaults().removeObjectForKey("BYTES");
    UserDefaults::resetStandardUserDefaults();
    QCOMPARE(UserDefaults::standardUserDefaults().stringForKey("ODD"), QStringLiteral("now text"));
    QVERIFY(!UserDefaults::standardUserDefaults().hasObjectForKey("BYTES"));
}

void TestLocalState::writtenOncePerBatch()
{
    UserDefaults &defaults = UserDefaults::standardUserDefaults();
    const QString path = defaults.filePath();
    defaults.setObject("first", "UID");
    defaults.synchronize();
    QFile original(path);
    QVERIFY(original.open(QIODevice::ReadOnly));
    const QByteArray firstWrite = original.readAll();
    original.close();
    // A batch of changes does not touch the file while it runs ...
    for (int i = 0; i < 200; ++i)
        defaults.setObject(QString::number(i), QStringLiteral("K%1").arg(i));
    QFile during(path);
    QVERIFY(during.open(QIODevice::ReadOnly));
    QCOMPARE(during.readAll(), firstWrite);
    during.close();
    // ... and is written once the event loop turns.
    QTRY_VERIFY([&] {
        QFile after(path);
        return after.open(QIODevice::ReadOnly) && after.readAll().contains("K199=\"199\"");
    }());
    UserDefaults::resetStandardUserDefaults();
    QCOMPARE(UserDefaults::standardUserDefaults().dictionaryRepresentation().size(), 201);
}

void TestLocalState::aFolderInPlaceOfTheStore()
{
    QTemporaryDir home;
    const QString path = home.filePath("userdefaults.ini");
    QVERIFY(QDir().mkpath(path + "/inside"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("userdefaults.ini cannot be used"));
    UserDefaults store(path);
    QTest::failOnWarning(QRegularExpression("cannot be used"));
    QVERIFY(!store.isPersistent());
    // Still answers for this run, says nothing more, and leaves the folder alone.
    store.setObject("u-7", "UID");
    store.setObject("1", "ISLOGIN");
    store.synchronize();
    QCOMPARE(store.stringForKey("UID"), QStringLiteral("u-7"));
    QVERIFY(QFileInfo(path).isDir());
    QVERIFY(QFileInfo::exists(path + "/inside"));
}

void TestLocalState::appFolderIsPrivate()
{
    QTemporaryDir parent;
    const QString home = parent.filePath("app");
    QVERIFY(QDir().mkpath(home + "/caches"));
    const auto open = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                      QFileDevice::ReadOther | QFileDevice::ExeOwner | QFileDevice::ExeGroup | QFileDevice::ExeOther;
    QFile::setPermissions(home, open);
    for (const QString &name : {home + "/userdefaults.ini", home + "/device-id", home + "/caches/picture"}) {
        QFile file(name);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("x");
        file.close();
        QFile::setPermissions(name, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                                        QFileDevice::ReadOther);
    }
    const QByteArray saved = qgetenv("NOMVARA_HOME");
    qputenv("NOMVARA_HOME", home.toUtf8());
    QCOMPARE(AppSettings::homeDirectory(), home);
    const auto others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                        QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    // Existing entries are tightened at start: the folders 0700, the files 0600.
    for (const QString &folder : {home, home + "/caches"})
        QCOMPARE(QFile::permissions(folder) & others, QFileDevice::Permissions());
    for (const QString &name : {home + "/userdefaults.ini", home + "/device-id", home + "/caches/picture"})
        QCOMPARE(QFile::permissions(name) & others, QFileDevice::Permissions());

    // A new folder is made private, and the store writes a private file.
    const QString fresh = parent.filePath("fresh/app");
    qputenv("NOMVARA_HOME", fresh.toUtf8());
    QCOMPARE(AppSettings::homeDirectory(), fresh);
    QCOMPARE(QFile::permissions(fresh) & others, QFileDevice::Permissions());
    UserDefaults::resetStandardUserDefaults();
    UserDefaults::standardUserDefaults().setObject("u-1", "UID");
    UserDefaults::standardUserDefaults().synchronize();
    QCOMPARE(QFile::permissions(fresh + "/userdefaults.ini") & others, QFileDevice::Permissions());
    UserDefaults::resetStandardUserDefaults();
    qputenv("NOMVARA_HOME", saved);
}

void TestLocalState::settingsOverrides()
{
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
    MockClock mock(QDateTime(QDate(2024, 1, 31), QTime(23, 59, 30), QTimeZone("Asia/Shanghai")));
    {
        ScopedClock scoped(mock);
        const qint64 startMono = Clock::shared().monotonicMs();
        mock.advanceSeconds(45);
        QCOMPARE(Clock::shared().now().date(), QDate(2024, 2, 1));
        QCOMPARE(Clock::shared().now().time(), QTime(0, 0, 15));
        QCOMPARE(Clock::shared().monotonicMs() - startMono, 45'000);
        QCOMPARE(Clock::shared().timeZone().id(), QByteArray("Asia/Shanghai"));
        QCOMPARE(Clock::shared().secondsSince1970(), mock.now().toSecsSinceEpoch());
    }
    QVERIFY(qAbs(Clock::shared().now().secsTo(QDateTime::currentDateTime())) < 5);
}

QTEST_GUILESS_MAIN(TestLocalState)
#include "tst_local_state.moc"
