/*
 * Checks the key-value store kept in userdefaults.ini, the privacy of the app folder, the address
 * overrides and the replaceable clock. Some tests use the shared store, whose file init() removes
 * first; others build a store on a path in a temporary folder, where the file can be damaged,
 * blocked or too large. A store keeps changes in memory and writes them on synchronize(), when the
 * event loop turns, or when it is dropped. Dropping one store and opening another on the same file
 * therefore plays the part of a restart, and many tests also compare the raw bytes on disk.
 */
#include "core/AppSettings.h"
#include "core/Clock.h"
#include "core/NotificationCenter.h"
#include "core/UserDefaults.h"
#include "fakes/MockClock.h"

#include <csignal>
#include <sys/resource.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

// QTest runs these slots in the order declared. One ending in _data fills the table for its
// namesake, and init() runs before each test and each row.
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
    void aFailedWriteKeepsTheOldFile();
    void damagedStoreIsReadAndKept_data();
    void damagedStoreIsReadAndKept();
    void damagedStoreWithoutRoomForACopy();
    void storeFarTooLargeIsSetAsideUnread_data();
    void storeFarTooLargeIsSetAsideUnread();
    void leftoversOfAWriteCutShortAreRemoved();
    void earlierFilesReadAsBefore_data();
    void earlierFilesReadAsBefore();
    void typedKeysUseTheStoredNames();
    void appFolderIsPrivate();
    void settingsOverrides();
    void clockCanBeReplaced();
};

// Removing the file is not enough: the shared instance would go on answering from memory, so it is
// dropped as well.
void TestLocalState::init()
{
    QFile::remove(AppSettings::homeDirectory() + "/userdefaults.ini");
    UserDefaults::resetStandardUserDefaults();
}

void TestLocalState::defaultsLiveInTheAppFolder()
{
    // The run has to provide this variable; without it the test fails here.
    const QString home = qEnvironmentVariable("NOMVARA_HOME");
    QVERIFY(!home.isEmpty());
    QCOMPARE(AppSettings::homeDirectory(), QDir(home).absolutePath());
    // The value comes first and the key second, the other way round from QSettings::setValue().
    // Both are strings, so swapped arguments would still compile.
    UserDefaults::standardUserDefaults().setObject("1", "ISFIRST");
    QCOMPARE(UserDefaults::standardUserDefaults().filePath(), QDir(home).absoluteFilePath("userdefaults.ini"));
    // Written once the event loop turns.
    QTRY_VERIFY(QFile::exists(QDir(home).absoluteFilePath("userdefaults.ini")));
}

// The values are ones that INI syntax would change if they were written bare: separators, comment
// signs, escapes, line breaks and outer spaces.
void TestLocalState::valuesSurviveARestart_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::newRow("flag") << "ISLOGIN"
                          << "1";
    QTest::newRow("chinese json") << "service_info" << QStringLiteral(R"({"title":"在线客服","qq":"123"})");
    // A bare value with commas is read as a list and loses its spaces, as
    // earlierFilesReadAsBefore() shows with "a, b" becoming "a,b".
    QTest::newRow("commas") << "online_service"
                            << "a, b, c";
    QTest::newRow("ini syntax") << "UID"
                                << "=;#[x]\\@Variant(0)";
    // In Qt's INI format a leading @ introduces a typed value such as @Variant, so plain text that
    // begins with it needs care.
    QTest::newRow("leading at") << "IDFA"
                                << "@abc";
    QTest::newRow("line breaks") << "USERINFO"
                                 << "a\nb\r\nc";
    // An empty value is still a value: the test also asks hasObjectForKey(), which must say yes
    // after the restart.
    QTest::newRow("empty") << "PAYSW"
                           << "";
    QTest::newRow("spaces at both ends") << "service"
                                         << "  客服 400 ";
    QTest::newRow("quotes and escapes") << "USERINFO"
                                        << "say \"hi\" \\x41 \\n";
    // The control character is followed by F and b, both hex digits. Written as \x1 with nothing
    // to end the escape, it would be read back together with them as a different character.
    QTest::newRow("control then hex digit")
        << "USERINFO" << QStringLiteral("a") + QChar(1) + QStringLiteral("Fb\tc\x7f0");
    // Keys need escaping as well as values, and a slash in a key separates the section from the
    // name.
    QTest::newRow("key with space and han") << "键 one/two"
                                            << "v";
}

void TestLocalState::valuesSurviveARestart()
{
    QFETCH(QString, key);
    QFETCH(QString, value);
    UserDefaults::standardUserDefaults().setObject(value, key);
    // Writes what is pending and drops the instance, so the next lines read from the file and not
    // from memory.
    UserDefaults::resetStandardUserDefaults();
    QCOMPARE(UserDefaults::standardUserDefaults().stringForKey(key), value);
    QVERIFY(UserDefaults::standardUserDefaults().hasObjectForKey(key));
}

void TestLocalState::missingKeyReadsEmpty()
{
    UserDefaults &defaults = UserDefaults::standardUserDefaults();
    // A missing key and a stored empty value both read as an empty string; only hasObjectForKey()
    // tells them apart.
    QCOMPARE(defaults.stringForKey("UID"), QString());
    QVERIFY(!defaults.hasObjectForKey("UID"));
    defaults.setObject("x", "UID");
    defaults.removeObjectForKey("UID");
    // The key was set and removed before anything had to be written; the restart shows that the
    // removal holds on disk too.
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
    // The first list names keys to keep, the map gives values to set afterwards. ISFIRST and
    // AUDITSTATE stay, ISLOGIN goes, and UID changes from old-uid to new-uid.
    defaults.resetKeepingKeys({"ISFIRST", "AUDITSTATE", "NEVERSET"}, {{"UID", "new-uid"}});

    UserDefaults::resetStandardUserDefaults();
    // NEVERSET was on the list of keys to keep but had no value, so it must not turn up here as an
    // empty entry.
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
        // The inner scope closes the file, so all bytes are on disk before the store opens it.
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The doubled backslashes put a plain backslash and a zero into the file, as text and not
        // as zero bytes.
        file.write("[General]\nUID=u-1\nODD=@Variant(\\0\\0\\0\\x7f\\0\\0garbage)\nBYTES=@ByteArray(raw)\n"
                   "[Other]\nDEEP=@Variant(junk)\n");
    }
    // The shared store may have been read before the file was written by hand, so it is dropped to
    // make it read again.
    UserDefaults::resetStandardUserDefaults();
    UserDefaults &defaults = UserDefaults::standardUserDefaults();
    QCOMPARE(defaults.stringForKey("UID"), QStringLiteral("u-1"));
    // The value cannot be given as text, but the key must still count as present.
    QVERIFY(defaults.hasObjectForKey("ODD"));
    // Changing an unrelated key forces the file to be written again, which is the moment when
    // values the store could not read would be lost.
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
    // Reads back the store's own rewrite, to show that carrying the odd lines along did not harm
    // the ordinary ones.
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
    // The bytes of the first write are the reference for the check that the batch leaves the file
    // alone.
    const QByteArray firstWrite = original.readAll();
    original.close();
    // A batch of changes does not touch the file while it runs ...
    for (int i = 0; i < 200; ++i)
        defaults.setObject(QString::number(i), QStringLiteral("K%1").arg(i));
    // No events have been processed since the batch began, so a write put off to the event loop
    // cannot have happened yet.
    QFile during(path);
    QVERIFY(during.open(QIODevice::ReadOnly));
    QCOMPARE(during.readAll(), firstWrite);
    during.close();
    // ... and is written once the event loop turns.
    QTRY_VERIFY([&] {
        // QTRY_VERIFY evaluates the lambda again on each poll, so the file is opened anew each
        // time. K199 is the last key of the batch, and its presence means the whole batch arrived.
        QFile after(path);
        return after.open(QIODevice::ReadOnly) && after.readAll().contains("K199=\"199\"");
    }());
    UserDefaults::resetStandardUserDefaults();
    // The 200 keys K0 to K199 plus UID.
    QCOMPARE(UserDefaults::standardUserDefaults().dictionaryRepresentation().size(), 201);
}

void TestLocalState::aFolderInPlaceOfTheStore()
{
    QTemporaryDir home;
    const QString path = home.filePath("userdefaults.ini");
    // The folder is given something inside, so the end of the test can show that its contents were
    // left alone.
    QVERIFY(QDir().mkpath(path + "/inside"));
    // Has to be registered before the store is built. It also fails the test if the message never
    // comes, so together with failOnWarning() below it checks for exactly one warning.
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

namespace {
using StringMap = QMap<QString, QString>;

// Limits the size of any file this process writes, for its life; a write past it fails with
// EFBIG (the signal it would raise is ignored meanwhile), as on a full disk.
class FileSizeLimit final
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        // The old limit is saved before anything changes, because the destructor has to put it
        // back.
        getrlimit(RLIMIT_FSIZE, &m_saved);
        // By default this signal ends the process, so it must be ignored before the limit can take
        // effect. The destructor goes the other way: first the limit, then the handler.
        m_handler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limited = m_saved;
        // Only the soft limit is lowered. The hard one stays as it was, so an ordinary process may
        // raise the soft one again.
        limited.rlim_cur = bytes;
        m_ok = setrlimit(RLIMIT_FSIZE, &limited) == 0;
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_handler);
    }
    // If the limit could not be set, writes would simply succeed and the test would show nothing,
    // so callers check this first.
    bool ok() const { return m_ok; }

private:
    rlimit m_saved{};
    void (*m_handler)(int) = nullptr;
    bool m_ok = false;
};

// A file that cannot be opened gives empty bytes, the same as an empty file.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The file is closed on return, so a store opened next sees all of it. A failed check here marks
// the test as failed but returns only from this helper.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

// Counts the store's announcements of new notices while it lives.
struct NoticeCounter
{
    // Registered by its address, while the callback holds this, so a counter must stay where it
    // was built and not be copied or moved.
    QObject observer;
    int posted = 0;
    NoticeCounter()
    {
        NotificationCenter::defaultCenter().addObserver(&observer, KNotificationUserDefaultsNotice,
                                                        [this](const QVariant &) { ++posted; });
    }
};
} // namespace

void TestLocalState::aFailedWriteKeepsTheOldFile()
{
    QTemporaryDir home;
    const QString path = home.filePath("userdefaults.ini");
    // Built before the store, so that no announcement can be missed.
    NoticeCounter counter;
    UserDefaults store(path);
    store.setObject("80012345", "UID");
    store.setObject("1", "ISLOGIN");
    store.synchronize();
    const QByteArray before = readAll(path);
    QVERIFY(before.contains("UID=\"80012345\""));

    {
        // The new file needs more than the limit: the write fails after a part of it.
        FileSizeLimit limit(512);
        QVERIFY(limit.ok());
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("userdefaults.ini cannot be saved"));
        // 3000 characters do not fit into 512 bytes, while the two short values saved earlier did.
        store.setObject(QString(3000, QLatin1Char('x')), "USERINFO");
        store.synchronize();
        QCOMPARE(readAll(path), before);
        QCOMPARE(store.takeNotices(), QList<UserDefaults::Notice>{UserDefaults::Notice::CannotSave});
        // Said once: later failures stay quiet, and the values live on for the run.
        QTest::failOnWarning(QRegularExpression("cannot be saved"));
        // The change is tiny, but the store is written as a whole, so the 3000 characters still in
        // memory push this write over the limit too.
        store.setObject("2", "K");
        store.synchronize();
        QCOMPARE(readAll(path), before);
        // takeNotices() hands the notices over once. The earlier call took the only one, and the
        // second failure must not add another.
        QVERIFY(store.takeNotices().isEmpty());
        QCOMPARE(counter.posted, 1);
        QCOMPARE(store.stringForKey("UID"), QStringLiteral("80012345"));
        // A failed save does not turn the store into one for this run only, unlike a folder in its
        // place, so later changes try again.
        QVERIFY(store.isPersistent());
    }
    // No half-written temporary file is left beside it.
    QCOMPARE(QDir(home.path()).entryList(QDir::Files), QStringList{"userdefaults.ini"});
    // Room again: the next change writes everything.
    store.setObject("3", "K");
    store.synchronize();
    UserDefaults reread(path);
    // USERINFO was set only while the limit held and its write failed, so finding it here shows
    // that it waited in memory for the next save.
    QCOMPARE(reread.stringForKey("USERINFO").size(), 3000);
    QCOMPARE(reread.stringForKey("UID"), QStringLiteral("80012345"));
    QCOMPARE(reread.stringForKey("K"), QStringLiteral("3"));
}

void TestLocalState::damagedStoreIsReadAndKept_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<StringMap>("expected");
    // The broken header must not cost the keys below it: all three are still read as if the
    // section were intact.
    QTest::newRow("section header without its bracket")
        << QByteArray("[General\nUID=\"80012345\"\nISLOGIN=\"1\"\nIDFA=\"A-1\"\n")
        << StringMap{{"UID", "80012345"}, {"ISLOGIN", "1"}, {"IDFA", "A-1"}};
    // Cut inside the identifier: a part of it is not the identifier, and the lines after it are
    // read as their own.
    QTest::newRow("value cut short") << QByteArray("[General]\nISFIRST=\"1\"\nUID=\"800123\nPAYSW=\"1\"\n")
                                     << StringMap{{"ISFIRST", "1"}, {"PAYSW", "1"}};
    // A file that exists but is empty counts as damaged, although there is nothing to recover from
    // it.
    QTest::newRow("empty after a failed write") << QByteArray() << StringMap{};
    // The unreadable line is skipped by itself; the settings before and after it both survive.
    QTest::newRow("a line that is no setting") << QByteArray("[General]\nUID=\"u-9\"\n\x01\x02garbage\nISLOGIN=\"1\"\n")
                                               << StringMap{{"UID", "u-9"}, {"ISLOGIN", "1"}};
}

void TestLocalState::damagedStoreIsReadAndKept()
{
    QFETCH(QByteArray, file);
    QFETCH(StringMap, expected);
    QTemporaryDir home;
    const QString path = home.filePath("userdefaults.ini");
    writeFile(path, file);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("userdefaults.ini is damaged"));
    {
        // The scope ends the first store, so the one built afterwards has only the file to go by.
        UserDefaults store(path);
        QCOMPARE(store.dictionaryRepresentation(), expected);
        QVERIFY(store.isPersistent());
        // The user is told, and the damaged file is kept beside the store as it was.
        QCOMPARE(store.takeNotices(), QList<UserDefaults::Notice>{UserDefaults::Notice::Damaged});
        QCOMPARE(store.damagedCopyPath(), path + ".damaged");
        QCOMPARE(readAll(path + ".damaged"), file);
        // The copy holds the same personal values as the store, so neither the group nor others
        // may read it.
        QCOMPARE(QFile::permissions(path + ".damaged") & (QFileDevice::ReadOther | QFileDevice::ReadGroup),
                 QFileDevice::Permissions());
    }
    // Written again whole: the next start reads it without a word, as it was read.
    QTest::failOnWarning(QRegularExpression("damaged"));
    UserDefaults next(path);
    QCOMPARE(next.dictionaryRepresentation(), expected);
    QVERIFY(next.takeNotices().isEmpty());
    QVERIFY(next.damagedCopyPath().isEmpty());
}

void TestLocalState::damagedStoreWithoutRoomForACopy()
{
    QTemporaryDir home;
    const QString path = home.filePath("userdefaults.ini");
    const QByteArray file = "[General\nUID=\"80012345\"\n";
    writeFile(path, file);
    // Set after the damaged file is in place, since it binds the test's own writes too. The file
    // has 24 bytes, so a copy must fail after the first four.
    FileSizeLimit limit(4);
    QVERIFY(limit.ok());
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("is damaged .* no copy could be kept"));
    UserDefaults store(path);
    // Reading does not depend on the copy: the value is recovered even though nothing could be set
    // aside.
    QCOMPARE(store.stringForKey("UID"), QStringLiteral("80012345"));
    QCOMPARE(store.takeNotices(), QList<UserDefaults::Notice>{UserDefaults::Notice::Damaged});
    QVERIFY(store.damagedCopyPath().isEmpty());
    // The damaged file stays as the only copy, and no part of a copy is left beside it.
    QCOMPARE(readAll(path), file);
    QCOMPARE(QDir(home.path()).entryList(QDir::Files), QStringList{"userdefaults.ini"});
}

void TestLocalState::storeFarTooLargeIsSetAsideUnread_data()
{
    QTest::addColumn<QByteArray>("file");
    QByteArray keys = "[General]\nUID=\"80012345\"\n";
    // Adds short lines until the size just passes 4 MiB. The binary file below has exactly 4194304
    // bytes, so a file of that very size must already be refused.
    for (int i = 0; keys.size() <= 4 * 1024 * 1024; ++i)
        keys += "k" + QByteArray::number(i) + "=\"v\"\n";
    QTest::newRow("millions of keys") << keys;
    QByteArray binary(4 * 1024 * 1024, '\0');
    // Gives mixed bytes that are the same on each run. Index 1, for example, gives 2654435761 >>
    // 13 = 324027, whose low byte is 187.
    for (qsizetype i = 0; i < binary.size(); ++i)
        binary[i] = char((i * 2654435761u) >> 13);
    QTest::newRow("binary") << binary;
}

void TestLocalState::storeFarTooLargeIsSetAsideUnread()
{
    QFETCH(QByteArray, file);
    QTemporaryDir home;
    const QString path = home.filePath("userdefaults.ini");
    writeFile(path, file);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("userdefaults.ini is damaged .*not read"));
    {
        UserDefaults store(path);
        // The first file starts with a perfectly good UID, so an empty store shows that the
        // contents were not used at all.
        QVERIFY(store.dictionaryRepresentation().isEmpty());
        QVERIFY(store.isPersistent());
        QCOMPARE(store.takeNotices(), QList<UserDefaults::Notice>{UserDefaults::Notice::Damaged});
        QCOMPARE(store.damagedCopyPath(), path + ".damaged");
        QCOMPARE(readAll(path + ".damaged"), file);
        // Written when the scope ends, into a new file, since the large one has been moved out of
        // the way.
        store.setObject("1", "ISFIRST");
    }
    // The store starts anew and stays small.
    QTest::failOnWarning(QRegularExpression("damaged"));
    UserDefaults next(path);
    QCOMPARE(next.dictionaryRepresentation(), (StringMap{{"ISFIRST", "1"}}));
    QVERIFY(next.takeNotices().isEmpty());
    // The new file holds a single key; a size near the old one would mean that the large contents
    // had found their way back.
    QVERIFY(QFileInfo(path).size() < 1024);
}

void TestLocalState::leftoversOfAWriteCutShortAreRemoved()
{
    QTemporaryDir home;
    const QString path = home.filePath("userdefaults.ini");
    writeFile(path, "[General]\nUID=\"80012345\"\n");
    // What a write or a mended read leaves when the app is killed in the middle of it.
    writeFile(path + ".Ab12Cd", "[General]\nUID=\"800");
    // Names with .read- go even if the rest is six lower-case letters, as in the next line.
    // Without that prefix Ab12Cd goes but backup stays.
    writeFile(path + ".read-x9Y8z7", "[General]\n");
    writeFile(path + ".read-abcdef", "");
    // Not the store's own: kept (a word of six letters too).
    writeFile(path + ".damaged", "[General\n");
    writeFile(path + ".backup", "[General]\n");
    // Has the ending of a leftover but belongs to another file name, so this store must not touch
    // it.
    writeFile(home.filePath("other.ini.Ab12Cd"), "");
    // Opening the store is enough to clear the leftovers; no change or save is needed.
    UserDefaults store(path);
    QCOMPARE(store.stringForKey("UID"), QStringLiteral("80012345"));
    QStringList left = QDir(home.path()).entryList(QDir::Files);
    // Sorted so that the comparison does not depend on the order in which the folder is listed.
    left.sort();
    QCOMPARE(left, (QStringList{"other.ini.Ab12Cd", "userdefaults.ini", "userdefaults.ini.backup",
                                "userdefaults.ini.damaged"}));
}

void TestLocalState::earlierFilesReadAsBefore_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<StringMap>("expected");
    QTest::newRow("written by this store")
        << QByteArray("[General]\nAUDITSTATE=\"0\"\nISLOGIN=\"1\"\nUID=\"80012345\"\n"
                      "service_info=\"{\\\"title\\\":\\\"在线客服\\\"}\"\n")
        << StringMap{{"AUDITSTATE", "0"},
                     {"ISLOGIN", "1"},
                     {"UID", "80012345"},
                     {"service_info", QStringLiteral(R"({"title":"在线客服"})")}};
    // The comment line is no damage. The bare "a, b" is split at the comma and joined again
    // without the space, and X in section Other gets the key Other/X.
    QTest::newRow("bare values, comments, other sections")
        << QByteArray("; kept by hand\n[General]\nUID=80012345\nonline_service=a, b\n\n[Other]\nX=1\n")
        << StringMap{{"UID", "80012345"}, {"online_service", "a,b"}, {"Other/X", "1"}};
    // The quotes are dropped and so is the space after the closing one: "say ", "hi" and "twice"
    // join to "say hitwice".
    QTest::newRow("quotes inside a bare value")
        << QByteArray("[General]\nUSERINFO=say \"hi\" twice\n") << StringMap{{"USERINFO", "say hitwice"}};
    // Keys before any section header are read as if they stood under [General].
    QTest::newRow("no section header") << QByteArray("UID=\"u-1\"\n") << StringMap{{"UID", "u-1"}};
    // An escaped quote must not open a quoted part; if it did, the UID line below would be
    // swallowed by the value.
    QTest::newRow("escaped quote in a bare value")
        << QByteArray("[General]\nUSERINFO=a\\\"b\nUID=\"u-1\"\n") << StringMap{{"USERINFO", "a\"b"}, {"UID", "u-1"}};
}

void TestLocalState::earlierFilesReadAsBefore()
{
    QFETCH(QByteArray, file);
    QFETCH(StringMap, expected);
    QTemporaryDir home;
    const QString path = home.filePath("userdefaults.ini");
    writeFile(path, file);
    // Set before the store is built, so a warning while reading fails the row: these files are
    // unusual but not damaged.
    QTest::failOnWarning(QRegularExpression("damaged|cannot"));
    UserDefaults store(path);
    QCOMPARE(store.dictionaryRepresentation(), expected);
    QVERIFY(store.takeNotices().isEmpty());
    // Left as it is until something changes.
    QCOMPARE(readAll(path), file);
    QCOMPARE(QDir(home.path()).entryList(QDir::Files), QStringList{"userdefaults.ini"});
}

void TestLocalState::typedKeysUseTheStoredNames()
{
    QTemporaryDir home;
    const QString path = home.filePath("userdefaults.ini");
    {
        // The scope drops the store, which writes the file that is read below.
        UserDefaults store(path);
        store.setOn(StoredKey::IsLogin);
        store.setValue(StoredKey::Uid, "80012345");
        store.setValue(StoredKey::ServiceInfo, "客服");
        store.setValue(StoredKey::HomeTipShown, "0");
        QVERIFY(store.isOn(StoredKey::IsLogin));
        QVERIFY(!store.isOn(StoredKey::HomeTipShown)); // only "1" means yes
        // A key that was never set counts as off, and asking about it must not create it, as the
        // next line checks.
        QVERIFY(!store.isOn(StoredKey::IsFirst));
        QVERIFY(!store.contains(StoredKey::IsFirst));
        QCOMPARE(store.value(StoredKey::Idfa), QString());
    }
    // The file keeps the names earlier versions wrote and read.
    const QByteArray written = readAll(path);
    // The quotes are part of the match, so this fixes the exact form on disk. The stored name can
    // differ from the enumerator: HomeTipShown is kept as isShowTip.
    for (const char *line : {"ISLOGIN=\"1\"", "UID=\"80012345\"", "service_info=\"客服\"", "isShowTip=\"0\""})
        QVERIFY2(written.contains(line), written.constData());
}

void TestLocalState::appFolderIsPrivate()
{
    QTemporaryDir parent;
    const QString home = parent.filePath("app");
    QVERIFY(QDir().mkpath(home + "/caches"));
    // Read and enter for all, write for the owner only, which is mode 0755; the files below get
    // 0644. Both are more open than the app folder may stay.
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
    // Kept so that the last line can point the process back at the folder of the run.
    const QByteArray saved = qgetenv("NOMVARA_HOME");
    qputenv("NOMVARA_HOME", home.toUtf8());
    // Besides giving the path, this call is what tightens the existing entries: nothing else runs
    // between setting the variable and the checks below.
    QCOMPARE(AppSettings::homeDirectory(), home);
    // Only the bits of group and others are compared, because QFile::permissions() also reports
    // those of the owner and the current user.
    const auto others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                        QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    // Existing entries are tightened at start: the folders 0700, the files 0600.
    for (const QString &folder : {home, home + "/caches"})
        QCOMPARE(QFile::permissions(folder) & others, QFileDevice::Permissions());
    for (const QString &name : {home + "/userdefaults.ini", home + "/device-id", home + "/caches/picture"})
        QCOMPARE(QFile::permissions(name) & others, QFileDevice::Permissions());

    // A new folder is made private, and the store writes a private file.
    const QString fresh = parent.filePath("fresh/app");
    // Neither fresh nor app inside it exists yet, so asking for the home folder has to create both
    // levels.
    qputenv("NOMVARA_HOME", fresh.toUtf8());
    QCOMPARE(AppSettings::homeDirectory(), fresh);
    QCOMPARE(QFile::permissions(fresh) & others, QFileDevice::Permissions());
    // The shared store may still belong to the earlier folder, so it is dropped for the new path
    // to take effect.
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
    // The trailing slash is cut off, so a path that begins with a slash can be appended without
    // doubling it.
    QCOMPARE(AppSettings::dataUrl(), "http://127.0.0.1:9");
    // Blanks alone count as not set, so the built-in https address is used and not an empty one.
    qputenv("NOMVARA_DATA_URL", "  ");
    QVERIFY(AppSettings::dataUrl().startsWith("https://"));
    // The variables belong to the whole process and would otherwise reach the tests that run
    // later.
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
    // 45 seconds after 23:59:30 is 00:00:15 on the next day, so one step crosses midnight and the
    // end of January. The mock is declared outside the block and so outlives the ScopedClock that
    // refers to it.
    MockClock mock(QDateTime(QDate(2024, 1, 31), QTime(23, 59, 30), QTimeZone("Asia/Shanghai")));
    {
        ScopedClock scoped(mock);
        const qint64 startMono = Clock::shared().monotonicMs();
        mock.advanceSeconds(45);
        QCOMPARE(Clock::shared().now().date(), QDate(2024, 2, 1));
        QCOMPARE(Clock::shared().now().time(), QTime(0, 0, 15));
        // The monotonic clock has to move with the mock as well: 45 seconds are 45000 ms.
        QCOMPARE(Clock::shared().monotonicMs() - startMono, 45'000);
        QCOMPARE(Clock::shared().timeZone().id(), QByteArray("Asia/Shanghai"));
        QCOMPARE(Clock::shared().secondsSince1970(), mock.now().toSecsSinceEpoch());
    }
    // After the block the real clock must answer again; the mock would still say 2024. The five
    // seconds allow for the time between the two readings.
    QVERIFY(qAbs(Clock::shared().now().secsTo(QDateTime::currentDateTime())) < 5);
}

// Needs no display, but still provides the application object and event loop on which the delayed
// writes depend.
QTEST_GUILESS_MAIN(TestLocalState)
#include "tst_local_state.moc"
