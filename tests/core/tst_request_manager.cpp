/*
 * Sends real HTTP requests through the shared request manager to servers inside the test and
 * checks what goes over the wire, what the callbacks hear and which overlays and error toasts
 * appear. Two fake services stand for the data and the account address, and a raw socket server
 * covers bytes that a proper HTTP server would not send or show. Most tests set a reply for a
 * path, send, wait in the event loop and then look at the recorded request, the outcome or
 * m_feedback. Tests about order hold a reply back with stall, change something while it is
 * pending, and then release it. The manager, the timeouts, the user defaults and the identity are
 * shared by the whole process, so init() and cleanup() put the timeouts, replies and feedback back
 * between tests. The later tests use JXRequest, which adds slots and dropped answers.
 */
#include "core/AppSettings.h"
#include "core/JXKeychainUtils.h"
#include "core/JXNetworkError.h"
#include "core/JXNetworkingRequestManager.h"
#include "core/JXRequest.h"
#include "core/UserDefaults.h"
#include "core/UserIdentity.h"
#include "fakes/FakeService.h"
#include "tests/support/RawHttpServer.h"
#include "tests/support/RecordingFeedback.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QTest>

#include <optional>

namespace {
// The outcome of one call, filled by the callbacks.
struct Outcome
{
    // Optional, so that a callback that never ran differs from one that ran with a default record.
    // With both fields, a test can also see that only one of the two callbacks was called.
    std::optional<JXResponseModel> success;
    std::optional<JXResponseModel> failure;
    bool done() const { return success || failure; }
};

// Upper-case hex in groups of 8, 4, 4, 4 and 12, without braces, and anchored at both ends so that
// nothing may surround the identifier.
const QRegularExpression kUuid(QStringLiteral("^[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}$"));
} // namespace

class TestRequestManager final : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test knows these three by name: initTestCase() runs once before everything, init() and
    // cleanup() run around each test and each data row.
    void initTestCase();
    void init();
    void cleanup();

    void headersOnTheWire_data();
    void headersOnTheWire();
    void emptyIdsAreSent();
    void accountAddressMatchesWholeBase();
    void hostileParameters_data();
    void hostileParameters();
    void headerValuesCannotSplitLines();
    void loneSurrogatesAreSentAsShown_data();
    void loneSurrogatesAreSentAsShown();
    void errorToastOnGetOnly_data();
    void errorToastOnGetOnly();
    void answersThatParse_data();
    void answersThatParse();
    void transportFailures_data();
    void transportFailures();
    void timeout();
    void eachRoadUsesItsOwnTimeout();
    void rawTransportFaults_data();
    void rawTransportFaults();
    void overlayHiddenByItsOwnHandle();
    void staleContextDropped();
    void callerEndedByACallbackHearsNoMore();
    void changeThatReadsItsOwnSlotIsHeard();
    void neverCallsBackInsideTheCall();
    void deviceUuidPersists();
    void failedRequestOfAGoneCallerHidesItsOverlay_data();
    void failedRequestOfAGoneCallerHidesItsOverlay();
    void newestRequestOfASlotWins_data();
    void newestRequestOfASlotWins();
    void changeDropsOlderReadsOfItsSlots();
    void readAnsweringWhileTheChangeIsOnItsWayIsDropped();
    void droppingACallersAnswersLeavesLaterOnes();
    void silentRequestShowsNoRefusal();
    void plainHttpOnlyToThisMachine_data();
    void plainHttpOnlyToThisMachine();
    void redirectOriginRule_data();
    void redirectOriginRule();

private:
    // Sends one GET or POST and waits for its answer, so a test can read like a plain function
    // call. Without a context, m_screen is the caller.
    Outcome call(bool get, const QString &url, const JXParameters &parameters = {}, bool stsyemHeader = true,
                 bool loading = false, QObject *context = nullptr);

    FakeServices m_services;
    RecordingFeedback m_feedback;
    // The default caller. It lives as long as the test object, so answers to it are not dropped
    // because the caller is gone.
    QObject m_screen;
};

// The check of the default timeouts has to stand here: init() sets the same figures before each
// test, so later on a wrong default could no longer be seen.
void TestRequestManager::initTestCase()
{
    // The roads' own timeouts before any test changes them: GET 30 s, POST 5 s.
    QCOMPARE(JXBaseNetworking::getTimeoutMs(), 30'000);
    QCOMPARE(JXBaseNetworking::postTimeoutMs(), 5'000);
    QVERIFY(m_services.start());
    m_services.installEnvironment();
    JXNetworkingRequestManager::sharedJXNetworkingRequestManager()->setFeedback(&m_feedback);
    // Removes the stored defaults and the device identifier of an earlier run. The two calls after
    // it drop what is held in memory, which would otherwise outlive the files.
    QFile::remove(AppSettings::homeDirectory() + "/userdefaults.ini");
    QFile::remove(AppSettings::homeDirectory() + "/device-id");
    UserDefaults::resetStandardUserDefaults();
    JXKeychainUtils::forgetCachedUUIDForTesting();
}

void TestRequestManager::init()
{
    m_feedback.reset();
    m_services.data().clearRequests();
    m_services.account().clearRequests();
    m_services.data().clearRoutes();
    m_services.account().clearRoutes();
    // The timeouts are static and shared, so the 200 and 300 ms set by some tests would otherwise
    // make a later, slower test fail.
    JXBaseNetworking::setTimeouts(30'000, 5'000);
}

void TestRequestManager::cleanup()
{
    // Runs after failed tests too. Replies still held, such as those of the timeout tests, are let
    // go here so that they don't reach into the next test.
    m_services.data().releaseStalled();
    m_services.account().releaseStalled();
    // Checked after each test, so every test in this class also guards against an overlay being
    // hidden that was not shown.
    QCOMPARE(m_feedback.strayHides, 0);
}

Outcome TestRequestManager::call(bool get, const QString &url, const JXParameters &parameters, bool stsyemHeader,
                                 bool loading, QObject *context)
{
    // Shared with the callbacks, because an answer may still come after the wait below has given
    // up and this function has returned. A plain local would be gone by then.
    auto outcome = std::make_shared<Outcome>();
    auto *manager = JXNetworkingRequestManager::sharedJXNetworkingRequestManager();
    auto ok = [outcome](const JXResponseModel &m) { outcome->success = m; };
    auto fail = [outcome](const JXResponseModel &m) { outcome->failure = m; };
    if (get)
        manager->JKGet(url, {}, loading, stsyemHeader, parameters, context ? context : &m_screen, ok, fail);
    else
        manager->JKPOST(url, {}, loading, stsyemHeader, parameters, context ? context : &m_screen, ok, fail);
    // Running out of time only prints a warning. The returned outcome is then empty, and the test
    // fails at its own check of success or failure, where the reader can see which call it was.
    if (!QTest::qWaitFor([&] { return outcome->done(); }, 10'000))
        qWarning("no answer from %s", qPrintable(url));
    return *outcome;
}

void TestRequestManager::headersOnTheWire_data()
{
    QTest::addColumn<bool>("account");
    QTest::addColumn<bool>("stsyemHeader");
    QTest::addColumn<bool>("stored");

    // Two services, the flag on or off, and identifiers stored or not: 2 x 2 x 2 = 8 rows, each
    // with its own name in the report.
    for (bool account : {false, true})
        for (bool flag : {false, true})
            for (bool stored : {false, true})
                QTest::addRow("%s flag %s %s", account ? "account" : "data", flag ? "on" : "off",
                              stored ? "stored ids" : "no ids")
                    << account << flag << stored;
}

void TestRequestManager::headersOnTheWire()
{
    QFETCH(bool, account);
    QFETCH(bool, stsyemHeader);
    QFETCH(bool, stored);

    UserDefaults &defaults = UserDefaults::standardUserDefaults();
    // Both branches set the state in full, because the identity and the defaults keep whatever the
    // row before left in them.
    if (stored) {
        UserIdentity::setUid("u-123");
        defaults.setObject("IDFA-9", "IDFA");
    } else {
        UserIdentity::clear();
        defaults.removeObjectForKey("IDFA");
    }
    FakeService &service = account ? m_services.account() : m_services.data();
    const QString base = account ? AppSettings::accountUrl() : AppSettings::dataUrl();
    service.setReply("GET", "/x", FakeReply::envelope(200));

    // A caller's header dictionary never reaches the wire.
    auto *manager = JXNetworkingRequestManager::sharedJXNetworkingRequestManager();
    bool answered = false;
    manager->JKGet(
        base + "/x", {{"X-Extra", "1"}}, false, stsyemHeader, {}, &m_screen,
        [&](const JXResponseModel &) { answered = true; }, [&](const JXResponseModel &) { answered = true; });
    QTRY_VERIFY_WITH_TIMEOUT(answered, 10'000);
    const FakeRequest request = service.lastRequest();
    QVERIFY(!request.hasHeader("X-Extra"));

    const QByteArray idfa = stored ? "IDFA-9" : "";
    // These two headers depend on the flag alone; which service is called and whether identifiers
    // are stored makes no difference.
    for (const char *name : {"CustomOnlyKey", "appVersion"})
        QCOMPARE(request.hasHeader(name), stsyemHeader);
    // Empty values are checked on the raw wire in emptyIdsAreSent.
    if (stored || !stsyemHeader) {
        QCOMPARE(request.hasHeader("uid"), stsyemHeader);
        QCOMPARE(request.hasHeader("idfa"), stsyemHeader);
    }
    // Two rules can ask for "version": the flag, and the account service by itself. It is missing
    // only for the data service with the flag off.
    QCOMPARE(request.hasHeader("version"), stsyemHeader || account);
    if (stsyemHeader) {
        QCOMPARE(request.header("uid"), stored ? QByteArray("u-123") : QByteArray());
        QCOMPARE(request.header("idfa"), idfa);
        QCOMPARE(request.header("appVersion"), AppSettings::appVersion().toUtf8());
        QVERIFY(kUuid.match(QString::fromLatin1(request.header("CustomOnlyKey"))).hasMatch());
    }
    // These go to the account service even with the flag off, and never to the data service, even
    // with the flag on.
    for (const char *name : {"param", "app_id", "os"})
        QCOMPARE(request.hasHeader(name), account);
    if (account) {
        QCOMPARE(request.header("version"), AppSettings::appVersion().toUtf8());
        QCOMPARE(request.header("app_id"), QByteArray("304"));
        QCOMPARE(request.header("os"), QByteArray("2"));
        const QByteArray param = request.header("param");
        // The value is JSON inside a header, so a line break would end the header early. The check
        // also asks for the compact form without spaces.
        QVERIFY(!param.contains(' ') && !param.contains('\n'));
        // Compared as an object, so the order of the keys doesn't matter. The first three are
        // empty in each row; only "idfa" follows the stored value.
        const QJsonObject expected{{"mac", ""}, {"oaid", ""}, {"imei", ""}, {"idfa", QString::fromUtf8(idfa)}};
        QCOMPARE(QJsonDocument::fromJson(param).object(), expected);
    }
}

void TestRequestManager::emptyIdsAreSent()
{
    UserIdentity::clear();
    UserDefaults::standardUserDefaults().removeObjectForKey("IDFA");
    // A raw server is used because the check is about the exact bytes of a header line with an
    // empty value.
    RawHttpServer server("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 2\r\n\r\n{}");
    const QByteArray savedAccount = qgetenv("NOMVARA_ACCOUNT_URL");
    // Points the account address at the raw server, so that the request counts as one to the
    // account service and carries "param" as well. The old address is put back right after the
    // call and before the first check, because a failing check leaves the function at once and
    // later tests would keep the wrong address.
    qputenv("NOMVARA_ACCOUNT_URL", server.baseUrl().toUtf8());
    const Outcome outcome = call(true, server.baseUrl() + "/user/info");
    qputenv("NOMVARA_ACCOUNT_URL", savedAccount);
    QVERIFY(outcome.success);
    const QByteArray wire = server.received();
    // The line break in front ties the match to the start of a line, and the one behind proves
    // that the value is empty. A header left out because it has no value would fail here.
    QVERIFY2(wire.contains("\r\nuid: \r\n"), wire.constData());
    QVERIFY2(wire.contains("\r\nidfa: \r\n"), wire.constData());
    QVERIFY2(wire.contains("\"idfa\":\"\""), wire.constData());
}

void TestRequestManager::accountAddressMatchesWholeBase()
{
    const QString account = AppSettings::accountUrl();
    QVERIFY(JXNetworkingRequestManager::isAccountServiceUrl(account + "/user/info"));
    QVERIFY(JXNetworkingRequestManager::isAccountServiceUrl(account));
    // Another port that merely starts with the same digits is another service.
    QVERIFY(!JXNetworkingRequestManager::isAccountServiceUrl(account + "1/user/info"));
    QVERIFY(!JXNetworkingRequestManager::isAccountServiceUrl(AppSettings::dataUrl() + "/api/x"));
}

void TestRequestManager::hostileParameters_data()
{
    QTest::addColumn<bool>("get");
    for (bool get : {true, false})
        QTest::newRow(get ? "query" : "form") << get;
}

void TestRequestManager::hostileParameters()
{
    QFETCH(bool, get);
    // Each pair breaks a different careless encoding: a raw + is read back as a space, & and =
    // would split "a&b=c" into two pairs, # would end the query, and a lone % would look like the
    // start of an escape. One key holds such characters as well, and one value is empty and must
    // still be sent.
    const JXParameters parameters{{"plus", "1+1"},    {"amp", "a&b=c"},    {"hash", "#top"},
                                  {"space", "a b"},   {"percent", "100%"}, {"chinese", "早餐 燕麦"},
                                  {"line", "a\r\nb"}, {"k&=+ #", "key"},   {"empty", ""}};
    m_services.data().setReply(get ? "GET" : "POST", "/api/p", FakeReply::envelope(200));
    const Outcome outcome = call(get, AppSettings::dataUrl() + "/api/p", parameters);
    QVERIFY(outcome.success);
    const FakeRequest request = m_services.data().lastRequest();
    const QByteArray wire = get ? request.rawQuery : request.body;
    // With + forbidden along with the space, a space can only travel as an escape, not in the
    // short form-style spelling.
    for (char raw : {'+', '#', ' ', '\r', '\n'})
        QVERIFY2(!wire.contains(raw), wire.constData());
    // Nine parameters need eight separators. One more would mean that an & from a key or value
    // went out raw; one less, that a pair was lost.
    QCOMPARE(wire.count('&'), parameters.size() - 1);
    const QMap<QString, QString> decoded = get ? request.query() : request.form();
    // The round trip is the real test: after decoding, keys and values must equal what was passed
    // in, including the line break and the empty value.
    QCOMPARE(decoded, parameters);
    if (!get)
        QVERIFY(request.header("Content-Type").startsWith("application/x-www-form-urlencoded"));
}

void TestRequestManager::loneSurrogatesAreSentAsShown_data()
{
    QTest::addColumn<bool>("get");
    for (bool get : {true, false})
        QTest::newRow(get ? "query" : "form") << get;
}

void TestRequestManager::loneSurrogatesAreSentAsShown()
{
    QFETCH(bool, get);
    // A lone high surrogate, a lone low one, and a proper pair (an emoji) that must stay whole.
    const QString typed =
        QStringLiteral("a") + QChar(0xD83D) + QStringLiteral("b") + QChar(0xDE00) + QStringLiteral("c\U0001F600");
    // U+1F600 is the pair D83D DE00, the same two halves that stand alone earlier in the text.
    // Apart from each other, each becomes U+FFFD; side by side they stay one character. A
    // conversion that looked at single halves would damage the emoji too.
    const QString shown = QStringLiteral("a\uFFFDb\uFFFDc\U0001F600");
    m_services.data().setReply(get ? "GET" : "POST", "/s", FakeReply::envelope(200));
    QVERIFY(call(get, AppSettings::dataUrl() + "/s", {{"note", typed}}).success);
    const FakeRequest request = m_services.data().lastRequest();
    const QMap<QString, QString> decoded = get ? request.query() : request.form();
    QCOMPARE(decoded.value("note"), shown);
    // %3F is an escaped question mark, which some conversions put in place of a character they
    // can't encode.
    QVERIFY(!(get ? request.rawQuery : request.body).contains("%3F"));

    // Header values too.
    UserIdentity::setUid(QStringLiteral("u") + QChar(0xDC00));
    QVERIFY(call(get, AppSettings::dataUrl() + "/s").success);
    // The uid goes out as UTF-8, with the same replacement as in parameters.
    QCOMPARE(QString::fromUtf8(m_services.data().lastRequest().header("uid")), QStringLiteral("u\uFFFD"));
    UserIdentity::clear();
}

void TestRequestManager::headerValuesCannotSplitLines()
{
    // A raw line break in a header value would start a new header line, here "X-Injected". The NUL
    // is appended separately because it would end the literal when read as a C string.
    QString hostile = QStringLiteral("u1\r\nX-Injected: yes");
    hostile.append(QChar(0)).append(QLatin1Char('z'));
    UserIdentity::setUid(hostile);
    m_services.data().setReply("GET", "/h", FakeReply::envelope(200));
    QVERIFY(call(true, AppSettings::dataUrl() + "/h").success);
    const FakeRequest request = m_services.data().lastRequest();
    QVERIFY(!request.hasHeader("X-Injected"));
    // Only the CR, the LF and the NUL are taken out, and the rest closes up: "u1", "X-Injected:
    // yes" and "z" become one value on one line.
    QCOMPARE(request.header("uid"), QByteArray("u1X-Injected: yesz"));
    UserIdentity::clear();
}

void TestRequestManager::errorToastOnGetOnly_data()
{
    QTest::addColumn<bool>("get");
    QTest::addColumn<qint64>("code");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QStringList>("toasts");

    // A toast needs all three: a GET, a code other than 200 and a message. Each of the other rows
    // lacks one of them and expects no toast.
    QTest::newRow("get 401 with message")
        << true << qint64(401) << QStringLiteral("请先登录") << QStringList{QStringLiteral("请先登录")};
    QTest::newRow("post 401 with message is silent")
        << false << qint64(401) << QStringLiteral("请先登录") << QStringList();
    QTest::newRow("get other code without message") << true << qint64(500) << QString() << QStringList();
    QTest::newRow("get 200 with message") << true << qint64(200) << QStringLiteral("成功") << QStringList();
}

void TestRequestManager::errorToastOnGetOnly()
{
    QFETCH(bool, get);
    QFETCH(qint64, code);
    QFETCH(QString, message);
    QFETCH(QStringList, toasts);

    m_services.data().setReply(get ? "GET" : "POST", "/t", FakeReply::envelope(code, message, QJsonObject{{"a", 1}}));
    const Outcome outcome = call(get, AppSettings::dataUrl() + "/t");
    // A refusal such as 401 still arrives through the success callback with its code, message and
    // data. The failure callback is for requests that brought no usable answer, as in
    // transportFailures().
    QVERIFY(outcome.success);
    QVERIFY(!outcome.failure);
    QCOMPARE(outcome.success->code, code);
    QCOMPARE(outcome.success->msg, message);
    QCOMPARE(outcome.success->data, (QJsonObject{{"a", 1}}));
    QCOMPARE(m_feedback.errors, toasts);
}

void TestRequestManager::answersThatParse_data()
{
    QTest::addColumn<QByteArray>("contentType");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<qint64>("code");

    // The type is compared without its parameters and without regard to case, and JSON labelled as
    // text is read as well.
    QTest::newRow("json with charset") << QByteArray("application/json; charset=utf-8")
                                       << QByteArray(R"({"code":200,"message":"ok"})") << qint64(200);
    QTest::newRow("text/html") << QByteArray("text/html") << QByteArray(R"({"code":201})") << qint64(201);
    QTest::newRow("upper-case type") << QByteArray("Text/Plain") << QByteArray(R"({"code":202})") << qint64(202);
    // An empty body is an answer with code 0, not a failure, and then even a missing content type
    // is accepted.
    QTest::newRow("empty body") << QByteArray("application/json") << QByteArray() << qint64(0);
    QTest::newRow("empty body without type") << QByteArray() << QByteArray() << qint64(0);
    QTest::newRow("top-level list") << QByteArray("application/json") << QByteArray("[1,2]") << qint64(0);
    // The three bytes EF BB BF before the brace must be skipped, or the parser would refuse the
    // text.
    QTest::newRow("byte order mark") << QByteArray("application/json") << QByteArray("\xEF\xBB\xBF{\"code\":200}")
                                     << qint64(200);
}

void TestRequestManager::answersThatParse()
{
    QFETCH(QByteArray, contentType);
    QFETCH(QByteArray, body);
    QFETCH(qint64, code);
    m_services.data().setReply("GET", "/b", FakeReply::raw(body, contentType));
    const Outcome outcome = call(true, AppSettings::dataUrl() + "/b");
    QVERIFY(outcome.success);
    QCOMPARE(outcome.success->code, code);
    // None of these replies is both refused and provided with a message, so code 0 by itself must
    // not raise a toast.
    QVERIFY(m_feedback.errors.isEmpty());
}

void TestRequestManager::transportFailures_data()
{
    QTest::addColumn<bool>("get");
    QTest::addColumn<QString>("url"); // empty: the data fake's /f
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("contentType");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<qint64>("code");

    // A good answer on purpose: in the rows that use it, only the content type or the HTTP status
    // can be the cause of the failure.
    const QByteArray json = R"({"code":200,"message":"ok"})";
    for (bool get : {true, false}) {
        const char *road = get ? "get" : "post";
        QTest::addRow("%s: not json", road)
            << get << QString() << 200 << QByteArray("application/json") << QByteArray("<html>oops</html>")
            << qint64(JXNetworkError::CannotParseResponse);
        QTest::addRow("%s: wrong content type", road) << get << QString() << 200 << QByteArray("image/png") << json
                                                      << qint64(JXNetworkError::CannotDecodeContentData);
        QTest::addRow("%s: http 500 with json", road) << get << QString() << 500 << QByteArray("application/json")
                                                      << json << qint64(JXNetworkError::BadServerResponse);
        // The body isn't JSON either, yet the expected code is that of the status: the status is
        // judged before the body.
        QTest::addRow("%s: http 404", road) << get << QString() << 404 << QByteArray("text/html") << QByteArray("no")
                                            << qint64(JXNetworkError::BadServerResponse);
        // 5 is valid JSON, but only an object or a list counts as an answer. The top-level list in
        // answersThatParse_data() passes.
        QTest::addRow("%s: scalar body", road) << get << QString() << 200 << QByteArray("application/json")
                                               << QByteArray("5") << qint64(JXNetworkError::CannotParseResponse);
    }
    // Rows with an address of their own need no status or body. The first three are refused for
    // the address itself, before a connection matters.
    QTest::newRow("plain http off this machine") << true << "http://example.com/api/x" << 0 << QByteArray()
                                                 << QByteArray() << qint64(JXNetworkError::UnsupportedURL);
    QTest::newRow("other scheme") << false << "file:///etc/passwd" << 0 << QByteArray() << QByteArray()
                                  << qint64(JXNetworkError::UnsupportedURL);
    QTest::newRow("not an address") << true << "::nonsense" << 0 << QByteArray() << QByteArray()
                                    << qint64(JXNetworkError::UnsupportedURL);
    QTest::newRow("nobody listening") << true << "http://127.0.0.1:1/x" << 0 << QByteArray() << QByteArray()
                                      << qint64(JXNetworkError::CannotConnectToHost);
}

void TestRequestManager::transportFailures()
{
    QFETCH(bool, get);
    QFETCH(QString, url);
    QFETCH(int, status);
    QFETCH(QByteArray, contentType);
    QFETCH(QByteArray, body);
    QFETCH(qint64, code);

    if (url.isEmpty()) {
        m_services.data().setReply(get ? "GET" : "POST", "/f", FakeReply::raw(body, contentType, status));
        url = AppSettings::dataUrl() + "/f";
    }
    const Outcome outcome = call(get, url, {}, true, true);
    QVERIFY(!outcome.success);
    QVERIFY(outcome.failure);
    QCOMPARE(outcome.failure->code, code);
    // A failure record carries only the code. The null message and the missing data tell it apart
    // from a parsed reply that happens to be empty.
    QVERIFY(outcome.failure->msg.isNull());
    QVERIFY(!outcome.failure->hasData);
    QVERIFY(m_feedback.errors.isEmpty());
    // The overlay is shown once for each row, even when the address is refused, and must be gone
    // by the time the callback has run.
    QCOMPARE(m_feedback.loadingShown, 1);
    QVERIFY(m_feedback.visible.isEmpty());
}

void TestRequestManager::timeout()
{
    // GET gets 300 ms and POST 200 ms, far below the 10 s that call() waits, so the timeout is
    // what ends each request. The held replies are released in cleanup().
    JXBaseNetworking::setTimeouts(300, 200);
    FakeReply stalled = FakeReply::envelope(200);
    stalled.stall = true;
    m_services.data().setReply("GET", "/slow", stalled);
    m_services.data().setReply("POST", "/slow", stalled);
    for (bool get : {true, false}) {
        const Outcome outcome = call(get, AppSettings::dataUrl() + "/slow", {}, true, true);
        QVERIFY(outcome.failure);
        QCOMPARE(outcome.failure->code, qint64(JXNetworkError::TimedOut));
    }
    QVERIFY(m_feedback.visible.isEmpty());
}

// timeout() makes both limits short, so it would still pass if GET used the limit of POST. Here
// one is 200 ms and the other 60 s, and then the other way round.
void TestRequestManager::eachRoadUsesItsOwnTimeout()
{
    auto *manager = JXNetworkingRequestManager::sharedJXNetworkingRequestManager();
    for (bool getIsShort : {true, false}) {
        // Both peers go silent after the headers. One road's timeout is short, the other's long:
        // only the short one may have ended.
        RawHttpServer getPeer(RawHttpServer::stallAfterHeaders());
        RawHttpServer postPeer(RawHttpServer::stallAfterHeaders());
        JXBaseNetworking::setTimeouts(getIsShort ? 200 : 60'000, getIsShort ? 60'000 : 200);
        // Held by shared pointers because the long request is still running when this round ends.
        // Its callback comes later and needs a place to write to.
        auto getCode = std::make_shared<std::optional<qint64>>();
        auto postCode = std::make_shared<std::optional<qint64>>();
        manager->JKGet(getPeer.baseUrl() + "/slow", {}, false, true, {}, &m_screen, {},
                       [getCode](const JXResponseModel &m) { *getCode = m.code; });
        manager->JKPOST(postPeer.baseUrl() + "/slow", {}, false, true, {}, &m_screen, {},
                        [postCode](const JXResponseModel &m) { *postCode = m.code; });
        auto shortOne = getIsShort ? getCode : postCode;
        auto longOne = getIsShort ? postCode : getCode;
        QTRY_VERIFY_WITH_TIMEOUT(shortOne->has_value(), 10'000);
        QCOMPARE(**shortOne, qint64(JXNetworkError::TimedOut));
        // Has a value here only if the long request ended early, which would mean that it followed
        // the other road's limit.
        QVERIFY(!longOne->has_value());
        // Closing the peers ends the long one.
    }
}

void TestRequestManager::rawTransportFaults_data()
{
    QTest::addColumn<QByteArray>("response");
    QTest::addColumn<qint64>("code");
    // A 200 that promises more bytes than it sends is a broken transfer, not an answer.
    QTest::newRow("body cut short") << QByteArray("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n"
                                                  "Content-Length: 100\r\n\r\n{\"code\":200}")
                                    << qint64(JXNetworkError::NetworkConnectionLost);
    // The body {"code":200} is exactly 12 bytes, so the transfer is complete and only the missing
    // type can be at fault. With an empty body, a missing type is accepted.
    QTest::newRow("json without content type")
        << QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 12\r\n\r\n{\"code\":200}")
        << qint64(JXNetworkError::CannotDecodeContentData);
    QTest::newRow("garbage instead of http")
        << QByteArray("hello\r\n\r\n") << qint64(JXNetworkError::NetworkConnectionLost);
}

void TestRequestManager::rawTransportFaults()
{
    QFETCH(QByteArray, response);
    QFETCH(qint64, code);
    RawHttpServer server(response);
    // Rules out a server that never started, which would give a connection error instead of the
    // fault under test.
    QVERIFY(server.isListening());
    const Outcome outcome = call(true, server.baseUrl() + "/x");
    QVERIFY(!outcome.success);
    QVERIFY(outcome.failure);
    QCOMPARE(outcome.failure->code, code);
}

// Two requests overlap, each with its own overlay. Hiding "the" overlay when any request ends
// would unblock the screen while the slow one is still running.
void TestRequestManager::overlayHiddenByItsOwnHandle()
{
    FakeReply slow = FakeReply::envelope(200);
    slow.stall = true;
    m_services.data().setReply("GET", "/slow", slow);
    m_services.data().setReply("GET", "/fast", FakeReply::envelope(200));
    auto *manager = JXNetworkingRequestManager::sharedJXNetworkingRequestManager();
    bool slowDone = false;
    bool fastDone = false;
    manager->JKGet(AppSettings::dataUrl() + "/slow", {}, true, true, {}, &m_screen,
                   [&](const JXResponseModel &) { slowDone = true; }, {});
    manager->JKGet(AppSettings::dataUrl() + "/fast", {}, true, true, {}, &m_screen,
                   [&](const JXResponseModel &) { fastDone = true; }, {});
    // Checked without running the event loop in between: the overlay is up as soon as the call
    // returns, not when the request leaves.
    QCOMPARE(m_feedback.visible.size(), 2);
    QTRY_VERIFY_WITH_TIMEOUT(fastDone, 10'000);
    // The finished request took down its own overlay only.
    QCOMPARE(m_feedback.visible.size(), 1);
    // Waits until the slow request has reached the server as well, so that there is a held reply
    // to release.
    QVERIFY(m_services.data().waitForRequests(2));
    m_services.data().releaseStalled();
    QTRY_VERIFY_WITH_TIMEOUT(slowDone, 10'000);
    QVERIFY(m_feedback.visible.isEmpty());
}

void TestRequestManager::staleContextDropped()
{
    // A 401 with a message to a GET, which would raise a toast for a living caller. Without that,
    // finding no toast at the end would prove nothing.
    FakeReply slow = FakeReply::envelope(401, QStringLiteral("过期"));
    slow.stall = true;
    m_services.data().setReply("GET", "/gone", slow);
    auto *screen = new QObject;
    bool called = false;
    JXNetworkingRequestManager::sharedJXNetworkingRequestManager()->JKGet(
        AppSettings::dataUrl() + "/gone", {}, true, true, {}, screen, [&](const JXResponseModel &) { called = true; },
        [&](const JXResponseModel &) { called = true; });
    // The caller must go between sending and answering. Waiting for the request first makes sure
    // that it was really sent before the screen is deleted.
    QVERIFY(m_services.data().waitForRequests(1));
    delete screen;
    m_services.data().releaseStalled();
    // The overlay goes when the answer arrives; the callbacks and the toast do not happen.
    QTRY_VERIFY_WITH_TIMEOUT(m_feedback.visible.isEmpty(), 10'000);
    QVERIFY(!called);
    QVERIFY(m_feedback.errors.isEmpty());
}

// A page that closes itself in its first callback hears nothing more of the answer.
void TestRequestManager::callerEndedByACallbackHearsNoMore()
{
    m_services.data().setReply("GET", "/closing", FakeReply::envelope(200));
    auto *screen = new QObject;
    bool answered = false;
    bool laterHeard = false;
    // With code 200 and a living caller, onAccepted and onDone would follow onAnswer. Since
    // onAnswer deletes the caller, its life has to be checked again before each further callback,
    // not once for the whole answer.
    JXRequest::get(AppSettings::dataUrl() + "/closing")
        .caller(screen)
        .onAnswer([&](const JXResponseModel &) {
            answered = true;
            delete screen;
        })
        .onAccepted([&](const QJsonObject &) { laterHeard = true; })
        .onDone([&](bool) { laterHeard = true; })
        .send();
    QTRY_VERIFY(answered);
    QVERIFY(!laterHeard);
}

// A save that also reads back what it changed (its slot among its changes) hears its own answer.
void TestRequestManager::changeThatReadsItsOwnSlotIsHeard()
{
    m_services.data().setReply("POST", "/save", FakeReply::envelope(200));
    bool done = false;
    // Sending a change drops earlier reads of the named slots, and this request is itself in such
    // a slot. If it counted among the reads it drops, onDone would never come and the save would
    // seem to hang.
    JXRequest::post(AppSettings::dataUrl() + "/save")
        .caller(&m_screen)
        .slot("state")
        .changes({"state"})
        .onDone([&](bool accepted) { done = accepted; })
        .send();
    QTRY_VERIFY(done);
}

void TestRequestManager::neverCallsBackInsideTheCall()
{
    bool called = false;
    // The address is refused without any network traffic, so the failure is known inside the call.
    // It is still delivered later through the event loop, which lets a caller finish its own setup
    // first. With no context object given, the callback runs all the same.
    JXNetworkingRequestManager::sharedJXNetworkingRequestManager()->JKGet(
        "http://example.com/x", {}, false, false, {}, nullptr, {}, [&](const JXResponseModel &) { called = true; });
    QVERIFY(!called);
    QTRY_VERIFY(called);
}

void TestRequestManager::deviceUuidPersists()
{
    const QString path = AppSettings::homeDirectory() + "/device-id";
    // Creates the identifier, since initTestCase() removed the file, or reads the one that an
    // earlier request made. The second call must give the same text.
    const QString first = JXKeychainUtils::getUUIDByKeyChain();
    QVERIFY(kUuid.match(first).hasMatch());
    QCOMPARE(JXKeychainUtils::getUUIDByKeyChain(), first);
    // The mask keeps only the rights of group and others, and none of them may be set; the owner's
    // rights are not checked.
    QCOMPARE(QFile(path).permissions() &
                 (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup | QFileDevice::WriteOther),
             QFileDevice::Permissions());
    // Not in the user-defaults file.
    QFile defaults(UserDefaults::standardUserDefaults().filePath());
    // The defaults file may not exist yet, and then there is nothing to search.
    if (defaults.open(QIODevice::ReadOnly))
        QVERIFY(!defaults.readAll().contains(first.toUtf8()));

    // A restart reads the same identifier back.
    JXKeychainUtils::forgetCachedUUIDForTesting();
    // With the copy in memory forgotten, the same text can only come from the file.
    QCOMPARE(JXKeychainUtils::getUUIDByKeyChain(), first);

    // A damaged file is replaced by a fresh identifier, which then sticks.
    JXKeychainUtils::forgetCachedUUIDForTesting();
    {
        // The inner block closes the file, so the bytes are written out before the identifier is
        // read again.
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // Not a UUID and with a line break in it, so it is not enough for the reader to find a
        // file; it has to check the shape of the text.
        file.write("garbage\r\nX: y");
    }
    const QString replaced = JXKeychainUtils::getUUIDByKeyChain();
    QVERIFY(kUuid.match(replaced).hasMatch());
    QVERIFY(replaced != first);
    JXKeychainUtils::forgetCachedUUIDForTesting();
    // Forgetting once more shows that the new identifier was stored. One made only in memory would
    // differ from this one after a restart.
    QCOMPARE(JXKeychainUtils::getUUIDByKeyChain(), replaced);
}

// The slots defined after this point still belong to the run: Qt Test goes by the order in the
// class declaration, not by where the functions are written.
QTEST_MAIN(TestRequestManager)
#include "tst_request_manager.moc"

void TestRequestManager::failedRequestOfAGoneCallerHidesItsOverlay_data()
{
    QTest::addColumn<bool>("get");
    QTest::addColumn<bool>("timesOut");
    QTest::newRow("get, http error") << true << false;
    QTest::newRow("get, timed out") << true << true;
    QTest::newRow("post, http error") << false << false;
    QTest::newRow("post, timed out") << false << true;
}

// The overlay blocks input: a failure must take it away even when nobody is left to hear of it.
void TestRequestManager::failedRequestOfAGoneCallerHidesItsOverlay()
{
    QFETCH(bool, get);
    QFETCH(bool, timesOut);
    const QByteArray method = get ? "GET" : "POST";
    // Held back at first, so that the caller can be deleted while the request is pending. When it
    // is released, the 502 makes it a failure.
    FakeReply reply = FakeReply::raw("<html>bad gateway</html>", "text/html", 502);
    reply.stall = true;
    // Shortens only the limit of the road under test to 300 ms. The rows with an HTTP error keep
    // the limits from init(), which leave time to release the reply.
    if (timesOut)
        JXBaseNetworking::setTimeouts(get ? 300 : 30'000, get ? 5'000 : 300);
    m_services.data().setReply(method, "/failing", reply);
    auto *screen = new QObject;
    bool called = false;
    auto *manager = JXNetworkingRequestManager::sharedJXNetworkingRequestManager();
    // Serves as both callbacks, so either of them running for the deleted caller is noticed.
    const auto note = [&](const JXResponseModel &) { called = true; };
    if (get)
        manager->JKGet(AppSettings::dataUrl() + "/failing", {}, true, true, {}, screen, note, note);
    else
        manager->JKPOST(AppSettings::dataUrl() + "/failing", {}, true, true, {}, screen, note, note);
    QVERIFY(m_services.data().waitForRequests(1));
    QCOMPARE(m_feedback.visible.size(), 1);
    delete screen;
    // In the timeout rows the reply stays held, and only the running out of time can end the
    // request.
    if (!timesOut)
        m_services.data().releaseStalled();
    QTRY_VERIFY_WITH_TIMEOUT(m_feedback.visible.isEmpty(), 10'000);
    // Exactly once: a second hide for the same request would show up here.
    QCOMPARE(m_feedback.loadingHidden, 1);
    QVERIFY(!called);
    QVERIFY(m_feedback.errors.isEmpty());
}

void TestRequestManager::newestRequestOfASlotWins_data()
{
    QTest::addColumn<bool>("heldFails");
    QTest::newRow("held answer") << false;
    QTest::newRow("held failure") << true;
}

// Of two requests of one slot the newer wins: the older one's late answer or failure is dropped
// (its overlay still goes), while another slot or another caller is not touched.
void TestRequestManager::newestRequestOfASlotWins()
{
    QFETCH(bool, heldFails);
    // With heldFails the held reply is a transport failure, otherwise an ordinary refusal with a
    // message, so both ways of being dropped are covered.
    FakeReply held = heldFails ? FakeReply::raw("<html>bad gateway</html>", "text/html", 502)
                               : FakeReply::envelope(500, QStringLiteral("旧的"));
    held.stall = true;
    // Both replies share the path and differ by the query value n: 1 is held and 2 is answered at
    // once. The newer request can so overtake the older one.
    m_services.data().setReply("GET", "/slot", {{"n", "1"}}, held);
    m_services.data().setReply("GET", "/slot", {{"n", "2"}}, FakeReply::envelope(200, QStringLiteral("new")));
    QObject other;
    QStringList heard;
    // The callbacks take slot and n by value, because they run after this lambda has returned.
    // Each entry in heard names the request that it belongs to.
    const auto send = [&](QObject *caller, const QString &slot, const QString &n) {
        JXRequest::get(AppSettings::dataUrl() + "/slot")
            .parameters({{"n", n}})
            .caller(caller)
            .slot(slot)
            .loadingOverlay()
            .onAnswer([&heard, slot, n](const JXResponseModel &m) { heard << slot + n + ":" + m.msg; })
            .onFailure([&heard, slot, n](const JXResponseModel &) { heard << slot + n + ":failed"; })
            .send();
    };
    send(&m_screen, "plan", "1");  // held, then superseded
    send(&other, "plan", "1");     // held, another caller: still heard
    send(&m_screen, "water", "1"); // held, another slot: still heard
    // All three held requests must have arrived before the newer one goes out, or the order under
    // test would be left to chance.
    QVERIFY(m_services.data().waitForRequests(3));
    send(&m_screen, "plan", "2");
    QTRY_COMPARE(heard, QStringList{"plan2:new"});
    m_services.data().releaseStalled();
    QTRY_VERIFY_WITH_TIMEOUT(m_feedback.visible.isEmpty(), 10'000);
    QTRY_COMPARE(heard.size(), 3);
    const QString late = heldFails ? ":failed" : ":旧的";
    QVERIFY(heard.contains("plan1" + late));
    QVERIFY(heard.contains("water1" + late));
    // Two requests carry the name "plan1", one from each caller. Exactly one entry means that the
    // one from m_screen was dropped and the one from the other caller was heard.
    QCOMPARE(heard.count("plan1" + late), 1);
    // Four requests were sent and four overlays hidden: the dropped request still takes its own
    // away.
    QCOMPARE(m_feedback.loadingHidden, 4);
}

// A read sent before a change to what it reads is dropped, also when it answers after the change
// was accepted and before any new read was sent.
void TestRequestManager::changeDropsOlderReadsOfItsSlots()
{
    FakeReply held = FakeReply::envelope(200, QStringLiteral("before"));
    held.stall = true;
    m_services.data().setReply("GET", "/state", held);
    m_services.data().setReply("POST", "/change", FakeReply::envelope(200));
    bool oldReadHeard = false;
    bool changed = false;
    JXRequest::get(AppSettings::dataUrl() + "/state")
        .caller(&m_screen)
        .slot("state")
        .onAnswer([&](const JXResponseModel &) { oldReadHeard = true; })
        .send();
    // The read must be on its way before the change is sent, since only older reads are dropped.
    QVERIFY(m_services.data().waitForRequests(1));
    JXRequest::post(AppSettings::dataUrl() + "/change")
        .caller(&m_screen)
        .changes({"state"})
        .onDone([&](bool accepted) { changed = accepted; })
        .send();
    QTRY_VERIFY(changed);
    m_services.data().releaseStalled();
    // That nothing was heard can only be checked once the read is over. Replies are children of
    // the shared access manager, so none left means that the released read has been dealt with.
    QVERIFY(QTest::qWaitFor(
        [] { return JXBaseNetworking::networkAccessManager().findChildren<QNetworkReply *>().isEmpty(); }));
    QVERIFY(!oldReadHeard);
}

// A read sent before a change that answers while the change is still on its way may show the state
// before the change (a home refresh during a phase switch showing the old phase): dropped from the
// moment the change is sent, whatever the change's answer.
void TestRequestManager::readAnsweringWhileTheChangeIsOnItsWayIsDropped()
{
    FakeReply held = FakeReply::envelope(200, QStringLiteral("before"));
    held.stall = true;
    m_services.data().setReply("GET", "/state", held);
    // The change goes to the other service, so the read can be let go while the change stays held.
    FakeReply change = FakeReply::envelope(200);
    change.stall = true;
    m_services.account().setReply("POST", "/change", change);
    bool oldReadHeard = false;
    // Three states are needed: no answer yet, accepted and refused. A plain bool would start out
    // looking like a refusal.
    std::optional<bool> changed;
    JXRequest::get(AppSettings::dataUrl() + "/state")
        .caller(&m_screen)
        .slot("state")
        .onAnswer([&](const JXResponseModel &) { oldReadHeard = true; })
        .onFailure([&](const JXResponseModel &) { oldReadHeard = true; })
        .send();
    QVERIFY(m_services.data().waitForRequests(1));
    JXRequest::post(AppSettings::accountUrl() + "/change")
        .caller(&m_screen)
        .changes({"state"})
        .onDone([&](bool accepted) { changed = accepted; })
        .send();
    QVERIFY(m_services.account().waitForRequests(1));
    // Counts the requests still open in the shared access manager, the only sign here that the
    // dropped read has ended, as its callbacks stay silent.
    const auto pendingReplies = [] {
        return JXBaseNetworking::networkAccessManager().findChildren<QNetworkReply *>().size();
    };
    // Exactly the read and the change. A request left over from an earlier test would spoil the
    // count that the wait below relies on.
    QCOMPARE(pendingReplies(), 2);
    m_services.data().releaseStalled();
    // The read has answered; the change has not.
    QVERIFY(QTest::qWaitFor([&] { return pendingReplies() == 1; }, 10'000));
    QVERIFY(!changed.has_value());
    QVERIFY(!oldReadHeard);

    m_services.account().releaseStalled();
    QTRY_VERIFY_WITH_TIMEOUT(changed.has_value(), 10'000);
    QVERIFY(*changed);
    // Asked again after the change was accepted, in case the old answer had only been put off
    // until then.
    QVERIFY(!oldReadHeard);
}

// Dropping what a caller sent (another user identifier under the screen): every earlier request of
// that caller, with a slot or without, answers into nothing and hides its overlay, without a new
// request being sent; a later request of the caller and another caller's requests are heard.
void TestRequestManager::droppingACallersAnswersLeavesLaterOnes()
{
    FakeReply held = FakeReply::envelope(200, QStringLiteral("held"));
    held.stall = true;
    m_services.data().setReply("GET", "/held", held);
    m_services.data().setReply("GET", "/now", FakeReply::envelope(200, QStringLiteral("now")));
    QObject other;
    QStringList heard;
    const auto send = [&](QObject *caller, const QString &path, const QString &slot, const QString &name) {
        // Kept in a variable because the slot is set only for some requests; the chained calls
        // change this same object until send().
        JXRequest request = JXRequest::get(AppSettings::dataUrl() + path);
        request.caller(caller).loadingOverlay();
        if (!slot.isEmpty())
            request.slot(slot);
        request.onAnswer([&heard, name](const JXResponseModel &m) { heard << name + ":" + m.msg; })
            .onFailure([&heard, name](const JXResponseModel &) { heard << name + ":failed"; })
            .send();
    };
    send(&m_screen, "/held", {}, "plain");
    send(&m_screen, "/held", "plan", "slotted");
    send(&other, "/held", {}, "other");
    QVERIFY(m_services.data().waitForRequests(3));
    // Works on what has been sent up to now and only for this caller. Of the three held requests,
    // the one without a slot and the one in "plan" fall silent.
    JXRequest::dropPendingAnswers(&m_screen);
    m_services.data().releaseStalled();
    QTRY_VERIFY_WITH_TIMEOUT(m_feedback.visible.isEmpty(), 10'000);
    QCOMPARE(heard, QStringList{"other:held"});
    // All three overlays go, although only one answer was heard.
    QCOMPARE(m_feedback.loadingHidden, 3);

    // Uses the slot "plan" again: dropping ends the old requests but does not close the slot or
    // the caller to new ones.
    send(&m_screen, "/now", "plan", "later");
    QTRY_COMPARE(heard, (QStringList{"other:held", "later:now"}));
}

// Silent: a refusal is handed over but not shown (what the activation uses).
void TestRequestManager::silentRequestShowsNoRefusal()
{
    // A GET refused with a message, which would normally raise a toast, so its absence is due to
    // silent().
    m_services.account().setReply("GET", "/launch/on_activate", FakeReply::envelope(500, QStringLiteral("忙")));
    bool refused = false;
    JXRequest::get(AppSettings::accountUrl() + "/launch/on_activate")
        .caller(&m_screen)
        .silent()
        .onRefused([&](const JXResponseModel &m) { refused = m.msg == QStringLiteral("忙"); })
        .send();
    QTRY_VERIFY(refused);
    QVERIFY(m_feedback.errors.isEmpty());
    // The same answer without the option is shown.
    bool heard = false;
    // Sent without a caller, and the answer is heard and the toast shown all the same.
    JXRequest::get(AppSettings::accountUrl() + "/launch/on_activate")
        .onAnswer([&](const JXResponseModel &) { heard = true; })
        .send();
    QTRY_VERIFY(heard);
    QCOMPARE(m_feedback.errors, QStringList{QStringLiteral("忙")});
}

void TestRequestManager::plainHttpOnlyToThisMachine_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<bool>("allowed");
    // Https may go to any host, private addresses included; the limits on the host below are for
    // plain http only.
    QTest::newRow("https to a name") << "https://api.example.com/x" << true;
    QTest::newRow("https to a private address") << "https://10.0.0.1/x" << true;
    QTest::newRow("127.0.0.1") << "http://127.0.0.1:8080/x" << true;
    // The whole 127.x.x.x block is loopback, not just 127.0.0.1.
    QTest::newRow("127.9.9.9") << "http://127.9.9.9/x" << true;
    QTest::newRow("[::1]") << "http://[::1]:8080/x" << true;
    QTest::newRow("localhost") << "http://localhost/x" << true;
    QTest::newRow("LocalHost") << "http://LocalHost:9/x" << true;
    QTest::newRow("LOCALHOST") << "HTTP://LOCALHOST/x" << true;
    QTest::newRow("10.0.0.1") << "http://10.0.0.1/x" << false;
    QTest::newRow("192.168.1.20") << "http://192.168.1.20/x" << false;
    QTest::newRow("169.254.169.254") << "http://169.254.169.254/latest" << false;
    QTest::newRow("[fd00::1]") << "http://[fd00::1]/x" << false;
    QTest::newRow("0.0.0.0") << "http://0.0.0.0/x" << false;
    QTest::newRow("8.8.8.8") << "http://8.8.8.8/x" << false;
    // Names that merely begin with an allowed one belong to other hosts, so the host has to be
    // compared whole.
    QTest::newRow("localhost.example.com") << "http://localhost.example.com/x" << false;
    QTest::newRow("127.0.0.1.example.com") << "http://127.0.0.1.example.com/x" << false;
    QTest::newRow("[::ffff:127.0.0.1]") << "http://[::ffff:127.0.0.1]/x" << true;
    // Neither loopback nor counted global by Qt: only the loopback rule itself refuses these (the
    // private rows above are global to Qt, so a rule of "not global" would pass them too).
    QTest::newRow("[fe80::1]") << "http://[fe80::1]/x" << false;
    QTest::newRow("[::]") << "http://[::]/x" << false;
    QTest::newRow("224.0.0.251") << "http://224.0.0.251/x" << false;
    QTest::newRow("[ff02::1]") << "http://[ff02::1]/x" << false;
    QTest::newRow("255.255.255.255") << "http://255.255.255.255/x" << false;
}

// Plain http travels unencrypted: only to this machine.
void TestRequestManager::plainHttpOnlyToThisMachine()
{
    QFETCH(QString, url);
    QFETCH(bool, allowed);
    // QUrl turns scheme and host into lower case when it parses, which helps the rows in capitals
    // to pass.
    QCOMPARE(JXBaseNetworking::isAllowedUrl(QUrl(url)), allowed);
}

// The rule a redirect is held to, by itself: the request policy refuses the same redirects first,
// so the roads' redirect rows cannot tell whether this rule still holds.
void TestRequestManager::redirectOriginRule_data()
{
    // Two addresses have the same origin when scheme, host and port agree. Path, query and user
    // info play no part.
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<bool>("same");
    QTest::newRow("another path") << "http://127.0.0.1:8080/a"
                                  << "http://127.0.0.1:8080/b?x=1" << true;
    QTest::newRow("host spelled in capitals") << "http://localhost:9/a"
                                              << "http://LOCALHOST:9/b" << true;
    // A port left out stands for the default of the scheme, so https without one equals :443.
    QTest::newRow("default port spelled out") << "https://api.example.com/a"
                                              << "https://api.example.com:443/b" << true;
    QTest::newRow("user info aside") << "http://127.0.0.1:8080/a"
                                     << "http://u:p@127.0.0.1:8080/b" << true;
    QTest::newRow("another port") << "http://127.0.0.1:8080/a"
                                  << "http://127.0.0.1:8081/a" << false;
    // Http without a port means 80, so 443 is another port. Filling in one fixed default for both
    // schemes would miss this.
    QTest::newRow("the default port of another scheme") << "http://127.0.0.1/a"
                                                        << "http://127.0.0.1:443/a" << false;
    // Both hosts mean this machine, but they are compared as written and not looked up, so they
    // differ.
    QTest::newRow("another host") << "http://127.0.0.1:8080/a"
                                  << "http://localhost:8080/a" << false;
    // Both sides come to port 443 on the same host, so only the scheme is left to tell them apart.
    // A rule of host and port alone would let an encrypted request go on in plain text.
    QTest::newRow("another scheme") << "https://api.example.com/a"
                                    << "http://api.example.com:443/a" << false;
}

void TestRequestManager::redirectOriginRule()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(bool, same);
    QCOMPARE(JXBaseNetworking::isSameOrigin(QUrl(from), QUrl(to)), same);
}
