// The web page host process as the app sees it: the message codec, the host's life (started with
// the first page, ended with the last), a host that dies and a host that sends what it must not.
// Runs offscreen: the host shows its pages unembedded there, everything else is as on X.
#include "WebPageFixture.h"
#include "core/UserIdentity.h"
#include "core/ui/WebViewController.h"
#include "core/ui/web/HostedWebPageView.h"
#include "core/ui/web/WebHostProcess.h"
#include "core/ui/web/WebHostWire.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"

#include <QFile>
#include <QJsonArray>
#include <QLabel>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/types.h>

namespace {

const QString kUid = QStringLiteral("uid-host");

// The entry under /proc remains until an ended process has been reaped by its parent, so false
// means that the host has exited and was also waited for.
bool processExists(qint64 pid)
{
    return pid > 0 && QFile::exists(QStringLiteral("/proc/%1").arg(pid));
}

// op and page are inserted after the copy, so they replace the same keys in more. A message for
// another page, or with a page of the wrong type, has to be built by hand.
QJsonObject pageEvent(const char *op, const QJsonObject &more = {})
{
    QJsonObject message = more;
    message.insert(QStringLiteral("op"), QLatin1String(op));
    message.insert(QStringLiteral("page"), 1); // the first page of a new host
    return message;
}

// Null without a page or view and also when the view is of another kind, so a non-null result
// shows that the page is a hosted one.
HostedWebPageView *hosted(WebViewController *page)
{
    return page ? dynamic_cast<HostedWebPageView *>(page->webView()) : nullptr;
}

} // namespace

// Tests share one window, one navigation stack and at most one current host. init() sets the user
// and the replies afresh; cleanup() closes whatever screens are left and waits until no host is
// current, so that each test can tell when a host starts.
class TestWebHost final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void decoder_data();
    void decoder();
    void identifier_data();
    void identifier();
    void noHostForAnAddressOffTheWeb();
    void hostLivesFromFirstPageToLast();
    void crashedHostShowsFailure();
    void hostileHost_data();
    void hostileHost();

private:
    WebViewController *pushPage(const QString &url);
    void settle();

    // The two references below point into env, so it has to be declared, and thus constructed,
    // before them.
    ScreenTestEnv env;
    FakeServices &m_services = env.services;
    RecordingFeedback &m_feedback = env.feedback;
    Window *m_window = nullptr;
    NavigationController *m_navigation = nullptr;
    ViewController *m_root = nullptr;
    QTemporaryDir m_dir;
};

void TestWebHost::initTestCase()
{
    // Set before any screen is made, since the tests expect the pages to be shown by a separate
    // host.
    qputenv("NOMVARA_WEB_HOST", "1");
    QVERIFY(m_dir.isValid());
    QVERIFY(startWebScreens(env, m_root, m_navigation));
    m_window = env.window.get();

    // A stand-in host that says what a test wrote for it and then only listens.
    QFile script(m_dir.filePath(QStringLiteral("fake-host")));
    QVERIFY(script.open(QIODevice::WriteOnly));
    // The first cat copies the prepared bytes to standard output unchanged. The exec then replaces
    // the shell with a cat that reads standard input to its end, so the process stays alive as
    // long as the app keeps the pipe open and ends when it is closed.
    script.write("#!/bin/sh\ncat \"$NOMVARA_FAKE_HOST_FRAMES\"\nexec cat >/dev/null\n");
    script.close();
    // The file is started as a program by its path, so it needs the execute permission as well as
    // the shebang line.
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

void TestWebHost::init()
{
    UserIdentity::setUid(kUid);
    // Dropping the old routes keeps replies set by one test, such as the one for /user/info, out
    // of the next.
    m_services.account().clearRoutes();
    m_services.account().clearRequests();
    m_services.account().setReply("GET", "/page", htmlReply(recordingPage(QStringLiteral("页面"))));
    m_services.account().setReply("GET", "/api/agreement/agreement",
                                  htmlReply(recordingPage(QStringLiteral("服务协议"))));
}

void TestWebHost::cleanup()
{
    // Takes off presented screens from the top until the navigation stack is the topmost one. The
    // limit of 10 ends the loop if a dismissal has no effect, instead of hanging the run.
    for (int i = 0; i < 10 && m_window->topViewController() != m_navigation; ++i) {
        m_window->dismissViewController(m_window->topViewController(), false, {});
        settle();
    }
    m_navigation->popToRootViewControllerAnimated(false);
    m_navigation->finishTransition();
    settle();
    qunsetenv("NOMVARA_WEB_HOST_PROGRAM");
    // Every test leaves no host behind.
    QTRY_VERIFY(!WebHostProcess::current());
}

void TestWebHost::cleanupTestCase()
{
    env.stop();
    settle();
}

// Deferred deletions are sent explicitly because processEvents() alone does not deliver them when
// no event loop is running. Tests call this after closing a screen, so that its view is destroyed
// and the host can notice that the page is gone.
void TestWebHost::settle()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

WebViewController *TestWebHost::pushPage(const QString &url)
{
    return pushWebPage(m_navigation, url, QStringLiteral("用户协议"));
}

void TestWebHost::decoder_data()
{
    QTest::addColumn<QByteArray>("stream");
    QTest::addColumn<int>("messages");
    QTest::addColumn<bool>("broken");

    const QByteArray one = WebHostWire::encode({{"op", "progress"}, {"page", 1}, {"value", 50}});
    const QByteArray two = WebHostWire::encode({{"op", "message"}, {"page", 1}, {"body", "隐私"}});
    // Builds a frame by hand around a body that encode() would not produce: four length bytes,
    // highest first, then the body. "[1,2]" is 5 bytes long and gets the prefix 00 00 00 05.
    auto frame = [](const QByteArray &body) {
        QByteArray out(4, '\0');
        const quint32 n = quint32(body.size());
        out[0] = char(n >> 24);
        out[1] = char(n >> 16);
        out[2] = char(n >> 8);
        out[3] = char(n);
        return out + body;
    };
    QTest::newRow("two whole messages") << one + two << 2 << false;
    // An incomplete frame is not an error: the first message comes out and the decoder goes on
    // waiting for the last byte of the second.
    QTest::newRow("a message cut short") << one + two.left(two.size() - 1) << 1 << false;
    QTest::newRow("a length only") << one.left(3) << 0 << false;
    // The prefix announces 2147483647 bytes. The stream has to be given up on the length alone, as
    // waiting for such a body would never end.
    QTest::newRow("length beyond the limit") << QByteArray("\x7f\xff\xff\xff{}", 6) << 0 << true;
    // The valid message behind the bad frame is not delivered: the decoder does not look for a new
    // start after an error.
    QTest::newRow("not JSON") << frame("op=load") + one << 0 << true;
    QTest::newRow("a list, not an object") << frame("[1,2]") << 0 << true;
    QTest::newRow("empty body") << frame("") << 0 << true;
    // What was complete before the error still counts, so one message comes out, and the valid one
    // after it does not.
    QTest::newRow("nothing is read after a broken frame") << one + frame("{\"op\":") + two << 1 << true;
}

void TestWebHost::decoder()
{
    QFETCH(QByteArray, stream);
    QFETCH(int, messages);
    QFETCH(bool, broken);
    // Byte by byte, as a pipe may hand it over.
    WebHostWire::Decoder decoder;
    int got = 0;
    for (char byte : stream) {
        // Length and body arrive in pieces here, so the decoder must keep what it has between
        // calls. Draining it after each byte also shows that no message comes out early or twice.
        decoder.feed(QByteArray(1, byte));
        while (decoder.next())
            ++got;
    }
    QCOMPARE(got, messages);
    QCOMPARE(decoder.broken(), broken);
}

// Every value that is not a whole number from 0 up within the exact range of a double has to give
// -1, which can then never match a real identifier.
void TestWebHost::identifier_data()
{
    QTest::addColumn<QJsonValue>("value");
    QTest::addColumn<qint64>("expected");
    QTest::newRow("whole number") << QJsonValue(7) << qint64(7);
    QTest::newRow("zero") << QJsonValue(0) << qint64(0);
    // JSON numbers are doubles; a fraction is refused rather than cut down to 1, which would name
    // a real page.
    QTest::newRow("fraction") << QJsonValue(1.5) << qint64(-1);
    QTest::newRow("negative") << QJsonValue(-3) << qint64(-1);
    QTest::newRow("beyond exact doubles") << QJsonValue(1e300) << qint64(-1);
    QTest::newRow("text") << QJsonValue(QStringLiteral("1")) << qint64(-1);
    QTest::newRow("null") << QJsonValue() << qint64(-1);
}

void TestWebHost::identifier()
{
    QFETCH(QJsonValue, value);
    QFETCH(qint64, expected);
    QCOMPARE(WebHostWire::identifier(QJsonObject{{"page", value}}, "page"), expected);
    // A missing key gives the same answer as a value of the wrong type.
    QCOMPARE(WebHostWire::identifier(QJsonObject{}, "page"), qint64(-1));
}

void TestWebHost::noHostForAnAddressOffTheWeb()
{
    WebViewController *page = pushPage(QStringLiteral("ftp://example.com/terms"));
    QVERIFY(hosted(page));
    // The hosted view exists, but the address is refused before a process is started for it.
    QVERIFY(!WebHostProcess::current());
    QVERIFY(page->loadingOverlay());
}

void TestWebHost::hostLivesFromFirstPageToLast()
{
    QVERIFY(!WebHostProcess::current());
    WebViewController *first = pushPage(m_services.account().baseUrl() + QStringLiteral("/page"));
    QVERIFY(hosted(first));
    QVERIFY(WebHostProcess::current());
    QVERIFY(waitForLoad(first));
    const qint64 pid = WebHostProcess::current()->processId();
    QVERIFY(processExists(pid));
    // The engine runs over there only.
    QVERIFY(!webEngineMapped());
    // The bridge works across: the identifier reached the page and its message opens a second
    // page, in the same host.
    QVERIFY(waitForBridge(first));
    // The ids are joined so that the whole list is compared: an id delivered twice would read
    // "uid-host|uid-host" and not match.
    QTRY_COMPARE_WITH_TIMEOUT(runScript(first, QStringLiteral("window.receivedIds.join('|')")).toString(), kUid, 5000);
    runScript(first, QStringLiteral("window.webkit.messageHandlers.terms.postMessage('service'); true"));
    QTRY_VERIFY_WITH_TIMEOUT(first->presentedViewController(), 10000);
    auto *second = qobject_cast<WebViewController *>(first->presentedViewController());
    QVERIFY(second);
    QCOMPARE(second->titleStr(), QStringLiteral("服务协议"));
    QVERIFY(waitForLoad(second));
    // An unchanged process id shows that the second page joined the running host instead of
    // starting one of its own.
    QCOMPARE(WebHostProcess::current()->processId(), pid);

    // Closing one of two pages keeps the host; closing the last ends it.
    second->backButtonClcik();
    settle();
    QTRY_VERIFY(!first->presentedViewController());
    QVERIFY(processExists(pid));
    QVERIFY(WebHostProcess::current());
    first->backButtonClcik();
    m_navigation->finishTransition();
    settle();
    // The process needs a moment to exit after the last page has closed, so its end is polled.
    QTRY_VERIFY_WITH_TIMEOUT(!processExists(pid), 10000);
    QVERIFY(!WebHostProcess::current());
}

void TestWebHost::crashedHostShowsFailure()
{
    WebViewController *page = pushPage(m_services.account().baseUrl() + QStringLiteral("/page"));
    QPointer<WebViewController> guard(page);
    QVERIFY(waitForLoad(page));
    const qint64 pid = WebHostProcess::current()->processId();
    // Created only after the first load is over, so the signal it waits for is the one caused by
    // the kill.
    QSignalSpy finished(page, &WebViewController::didFinishNavigation);
    ::kill(pid_t(pid), SIGKILL); // the host we started

    QVERIFY(finished.wait(10000));
    QCOMPARE(finished.last().value(0).toBool(), false);
    HostedWebPageView *view = hosted(page);
    QVERIFY(view && view->hasFailed());
    auto *label = view->findChild<QLabel *>(QStringLiteral("failedLabel"));
    QVERIFY(label && label->isVisible());
    QCOMPARE(label->text(), QStringLiteral("页面加载失败"));
    // The dead host must no longer be the current one, or the next page would be handed to it.
    QVERIFY(!WebHostProcess::current());
    // The screen stays, with its header, and closes as ever.
    QCOMPARE(m_navigation->topViewController(), page);
    page->backButtonClcik();
    m_navigation->finishTransition();
    settle();
    QTRY_VERIFY(!guard);

    // The next page gets a new host.
    WebViewController *next = pushPage(m_services.account().baseUrl() + QStringLiteral("/page"));
    QVERIFY(waitForLoad(next));
    QVERIFY(WebHostProcess::current());
    // A different process id proves a fresh start, and the new view must not carry over the failed
    // state.
    QVERIFY(WebHostProcess::current()->processId() != pid);
    QVERIFY(!hosted(next)->hasFailed());
}

void TestWebHost::hostileHost_data()
{
    QTest::addColumn<QByteArray>("raw");      // bytes as they are, or
    QTest::addColumn<QJsonArray>("messages"); // messages; "%OPENED%" in a url is the opened origin
    QTest::addColumn<int>("loads");           // finished loads the screen hears of
    QTest::addColumn<bool>("fails");
    QTest::addColumn<bool>("accountRefreshed");
    QTest::addColumn<bool>("wentBack");

    const QString opened = QStringLiteral("%OPENED%/page");
    // A valid end of a load, also used as a marker: once the screen has heard of it, the messages
    // sent before it have been dealt with.
    const QJsonObject finished = pageEvent("finished", {{"ok", true}, {"url", opened}});
    auto message = [](const QString &url) { return pageEvent("message", {{"name", "closeIosPage"}, {"url", url}}); };

    // Four length bytes of 0xff and seven of text, a length far beyond what follows. A broken
    // stream counts as a failed page.
    QTest::newRow("garbled stream") << QByteArray("\xff\xff\xff\xffgarbage", 11) << QJsonArray() << 0 << true << false
                                    << false;
    // A correctly framed body of 4 bytes that is no object. The size is passed explicitly because
    // the text begins with a zero byte, where a C string would end.
    QTest::newRow("frame that is not an object")
        << QByteArray("\0\0\0\x04null", 8) << QJsonArray() << 0 << true << false << false;
    // Bad messages are dropped one by one without failing the page. The count of 1 comes from the
    // valid event at the end; had the one for page 99 or the one with page "1" as text been
    // accepted, it would be higher.
    QTest::newRow("unknown, misdirected and mistyped messages are refused")
        << QByteArray()
        << QJsonArray{pageEvent("format-disk"),
                      QJsonObject{{"op", "finished"}, {"page", 99}, {"ok", true}},
                      QJsonObject{{"op", "finished"}, {"page", "1"}, {"ok", true}},
                      pageEvent("progress", {{"value", "full"}}),
                      pageEvent("result", {{"id", 12345}}),
                      pageEvent("message", {{"name", 7}}),
                      pageEvent("window", {{"window", -5}}),
                      finished}
        << 1 << false << false << false;
    // The message stands between two valid loads, so a count of 2 shows that it was passed over
    // and the stream read on.
    QTest::newRow("message from another origin is ignored")
        << QByteArray() << QJsonArray{finished, message(QStringLiteral("https://elsewhere.example/page")), finished}
        << 2 << false << false << false;
    QTest::newRow("message from a page off the web is ignored")
        << QByteArray() << QJsonArray{finished, message(QStringLiteral("javascript:1")), finished} << 2 << false
        << false << false;
    // Same sequence as above, but the sender's url has the origin of the opened page, and only
    // then is the account refreshed.
    QTest::newRow("message from the opened origin is taken")
        << QByteArray() << QJsonArray{finished, message(opened), finished} << 2 << false << true << false;
    // No load ending follows, because going back takes the screen off the stack; hostileHost()
    // waits for the root screen instead.
    QTest::newRow("back key in the host's window")
        << QByteArray() << QJsonArray{finished, pageEvent("back")} << 1 << false << false << true;
}

void TestWebHost::hostileHost()
{
    QFETCH(QByteArray, raw);
    QFETCH(QJsonArray, messages);
    QFETCH(int, loads);
    QFETCH(bool, fails);
    QFETCH(bool, accountRefreshed);
    QFETCH(bool, wentBack);

    QByteArray stream = raw;
    for (const QJsonValue &value : messages) {
        QJsonObject message = value.toObject();
        // replace() changes url in place and returns it, and insert() overwrites the old entry.
        // "%OPENED%/page" thus becomes the very address pushed below, while urls without the mark
        // are sent as written.
        QString url = message.value(QStringLiteral("url")).toString();
        if (url.contains(QLatin1String("%OPENED%")))
            message.insert(QStringLiteral("url"),
                           url.replace(QLatin1String("%OPENED%"), m_services.account().baseUrl()));
        stream += WebHostWire::encode(message);
    }
    // The frames and both variables have to be in place before the push, because that is what
    // starts the host, and the script sends its bytes at once.
    QFile file(m_dir.filePath(QStringLiteral("frames")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(stream);
    file.close();
    qputenv("NOMVARA_FAKE_HOST_FRAMES", file.fileName().toUtf8());
    qputenv("NOMVARA_WEB_HOST_PROGRAM", m_dir.filePath(QStringLiteral("fake-host")).toUtf8());
    // With this answer the screen stays on the stack even in the row where closeIosPage is
    // accepted, so the check at the end holds for that row too.
    m_services.account().setReply("GET", "/user/info", FakeReply::envelope(201, QStringLiteral(""), QJsonObject{}));

    // The counter keeps growing from row to row, so only the difference over this row tells
    // whether an overlay was shown.
    const int overlaysBefore = m_feedback.loadingShown;
    WebViewController *page = pushPage(m_services.account().baseUrl() + QStringLiteral("/page"));
    QSignalSpy loaded(page, &WebViewController::didFinishNavigation);
    if (wentBack) {
        QTRY_VERIFY_WITH_TIMEOUT(m_navigation->topViewController() == m_root, 10000);
        // The screen has left the stack and may be deleted already, so the checks below, which use
        // page, must not run.
        return;
    }
    // The last event of each row is a load ending: once it is in, everything before it was judged.
    QTRY_COMPARE_WITH_TIMEOUT(int(loaded.size()), loads + (fails ? 1 : 0), 10000);
    QCOMPARE(hosted(page)->hasFailed(), fails);
    if (fails)
        QCOMPARE(loaded.last().value(0).toBool(), false);
    // The screen stays in every case; only an accepted closeIosPage asks for the account.
    QCOMPARE(m_navigation->topViewController(), page);
    QCOMPARE(m_feedback.loadingShown > overlaysBefore, accountRefreshed);
}

QTEST_MAIN(TestWebHost)
#include "tst_web_host.moc"
