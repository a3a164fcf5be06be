/*
 * Drives WebViewController screens against fake account and data services and checks what they
 * load, what the page's messages make them do, and how they close. A test opens a page by pushing
 * it on the shared navigation stack or presenting it over the root, waits for the load, then for
 * the script bridge, and only then posts messages through runScript. Effects are read from the
 * requests the services recorded, the loading counters of the feedback recorder, the stored uid
 * and the controller on top. The window, stack and services live through the whole run, so init
 * restores replies and uid before a test and cleanup closes leftover screens after it.
 */
#include "WebPageFixture.h"
#include "core/JXNetworkingRequestManager.h"
#include "core/UserIdentity.h"
#include "core/ui/CoreModule.h"
#include "core/ui/ScreenNames.h"
#include "core/ui/ScreenRegistry.h"
#include "core/ui/WebViewController.h"
#include "core/ui/web/HostedWebPageView.h"
#include "core/ui/web/WebAddress.h"
#include "core/ui/web/WebPageView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QLabel>
#include <QOpenGLContext>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>

namespace {
// The uid before each test. A result equal to it means the page left the identity alone.
const QString kUid = QStringLiteral("uid-before");

} // namespace

// Qt Test runs the private slots in the order they are declared, with init and cleanup around each
// data row. A slot named like a test plus _data supplies that test's rows.
class TestWebPage final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    // Has to stay the first test: it checks that the web engine is not yet mapped into the
    // process, which no longer holds once another test has loaded a page in this process.
    void registryMakesTheScreenWithoutTheEngine();
    void agreementPagesLoadUnchanged_data();
    void agreementPagesLoadUnchanged();
    void otherAddressReencodedOnTheWire();
    void nonWebAddressLoadsNothing();
    void hostileIdentifierReachesPageIntact();
    void closeIosPagePushed_data();
    void closeIosPagePushed();
    void closeIosPagePresented();
    void closeIosPageTransportFailureKeepsScreen();
    void messageFromOtherOriginIgnored();
    void floodOfCloseMessagesAsksOnce();
    void largeMessagesDropped();
    void terms_data();
    void terms();
    void backButtonPresented();
    void agreementPagesOpenAtMostOneOther();
    void agreementOverAGoneOpenerStillCloses_data();
    void agreementOverAGoneOpenerStillCloses();
    void backKeysFromFocusedPage_data();
    void backKeysFromFocusedPage();
    void whiteUntilFirstPaint();
    void navigationOffTheWebRefused_data();
    void navigationOffTheWebRefused();
    void closingPagesRightAfterTheirLoad();

private:
    WebViewController *pushPage(const QString &url, const QString &title = QStringLiteral("用户协议"));
    WebViewController *presentPage(const QString &url, const QString &title = QStringLiteral("用户协议"));
    void settle();
    // Takes the value of loadingHidden read before the message was sent. Read afterwards, the
    // counter may already include the reply, and the wait would run out.
    bool waitForReplyHandled(int hiddenBefore);

    // Declared before the references below, which bind to its members. Members are initialised in
    // declaration order, so moving it under them would bind them to an object not yet built.
    ScreenTestEnv env;
    FakeServices &m_services = env.services;
    RecordingFeedback &m_feedback = env.feedback;
    // These pointers are borrowed: the window belongs to env, and all three are filled in by
    // initTestCase. Tests compare against them but never delete them.
    Window *m_window = nullptr;
    NavigationController *m_navigation = nullptr;
    ViewController *m_root = nullptr;
};

void TestWebPage::initTestCase()
{
    // Fills in the root and the navigation controller that the tests compare against. The core
    // screens are registered right after, because the first test makes its screen by name through
    // the registry.
    QVERIFY(startWebScreens(env, m_root, m_navigation));
    registerCoreScreens();
    m_window = env.window.get();
}

// Routes are cleared before the defaults are set, so a stalled or failing reply from an earlier
// test cannot answer the next one. The request logs are cleared too, which lets tests compare
// absolute counts, such as exactly one /user/info.
void TestWebPage::init()
{
    UserIdentity::setUid(kUid);
    m_services.account().clearRoutes();
    m_services.data().clearRoutes();
    m_services.account().clearRequests();
    m_services.data().clearRequests();
    m_services.account().setReply("GET", "/web/", htmlReply(recordingPage(QStringLiteral("协议"))));
    m_services.account().setReply("GET", "/page", htmlReply(recordingPage(QStringLiteral("页面"))));
    m_services.account().setReply("GET", "/api/agreement/privacy",
                                  htmlReply(recordingPage(QStringLiteral("隐私政策"))));
    m_services.account().setReply("GET", "/api/agreement/agreement",
                                  htmlReply(recordingPage(QStringLiteral("服务协议"))));
    // The data service listens on another port than the account service, so to the page it is
    // another origin. messageFromOtherOriginIgnored depends on that.
    m_services.data().setReply("GET", "/other", htmlReply(recordingPage(QStringLiteral("别处"))));
}

// Presented screens go first, from the top down, then the pushed ones. The ten rounds are a bound:
// a screen that will not close fails the comparison below instead of hanging the run.
void TestWebPage::cleanup()
{
    // Back to the bare root: close whatever a test left open.
    for (int i = 0; i < 10 && m_window->topViewController() != m_navigation; ++i) {
        m_window->dismissViewController(m_window->topViewController(), false, {});
        settle();
    }
    QCOMPARE(m_window->topViewController(), m_navigation);
    m_navigation->popToRootViewControllerAnimated(false);
    // Ends the transition at once, so that the next test starts on a stack at rest.
    m_navigation->finishTransition();
    settle();
}

void TestWebPage::cleanupTestCase()
{
    env.stop();
    settle();
}

// Delivers what is already queued and waits for nothing new. Deferred deletes are sent explicitly
// because processEvents alone does not carry out a deleteLater posted at this level of the event
// loop.
void TestWebPage::settle()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// Uses the hiding of the loading indicator as the sign that an account request is over, whether it
// succeeded or failed. Returns false after ten seconds, so callers wrap it in QVERIFY.
bool TestWebPage::waitForReplyHandled(int hiddenBefore)
{
    return QTest::qWaitFor([&] { return m_feedback.loadingHidden > hiddenBefore; }, 10000);
}

WebViewController *TestWebPage::pushPage(const QString &url, const QString &title)
{
    return pushWebPage(m_navigation, url, title);
}

// Presents from the root controller, not from the navigation controller, so tests look for the
// page in m_root->presentedViewController(). Without animation the page is up when this returns.
WebViewController *TestWebPage::presentPage(const QString &url, const QString &title)
{
    auto *page = new WebViewController;
    page->setUrl(url);
    page->setTitleStr(title);
    m_root->present(page, false);
    return page;
}

void TestWebPage::registryMakesTheScreenWithoutTheEngine()
{
    // The screen has no parent and is never shown, so the unique_ptr owns it and deletes it at the
    // end of the test.
    std::unique_ptr<ViewController> made(ScreenRegistry::shared().create(
        ScreenNames::WebViewController, {{QStringLiteral("url"), WebAddress::privacyPolicyUrl()},
                                         {QStringLiteral("titleStr"), QStringLiteral("隐私政策")}}));
    auto *page = qobject_cast<WebViewController *>(made.get());
    QVERIFY(page);
    QCOMPARE(page->url(), WebAddress::privacyPolicyUrl());
    QCOMPARE(page->titleStr(), QStringLiteral("隐私政策"));
    // The engine is loaded when a page loads, not at start-up nor when the screen is made.
    QVERIFY(!page->webView());
    QVERIFY(!webEngineMapped());
    // Nor the GL share context the engine asks for, which would map the GL driver.
    QVERIFY(!QOpenGLContext::globalShareContext());
    // Builds the view, and with it the web view. From here the outcome depends on whether pages
    // are drawn by the host process or in this one.
    page->loadViewIfNeeded();
    QVERIFY(page->webView());
    if (HostedWebPageView::wanted()) {
        // In the host process: nothing of the engine, nor of GL, in this one.
        QVERIFY(!webEngineMapped());
        QVERIFY(!QOpenGLContext::globalShareContext());
        return;
    }
    QVERIFY(webEngineMapped());
    // The page is drawn in software: the context the engine checks for exists but was never made.
    QVERIFY(QOpenGLContext::globalShareContext());
    QVERIFY(!QOpenGLContext::globalShareContext()->isValid());
}

void TestWebPage::agreementPagesLoadUnchanged_data()
{
    QTest::addColumn<bool>("privacy");
    QTest::newRow("user agreement") << false;
    QTest::newRow("privacy policy") << true;
}

// The agreement addresses carry a fragment that must survive as written. A fragment is never sent
// over HTTP, so the service can only confirm the path /web/, and the part after the first # is
// compared on the view's own address.
void TestWebPage::agreementPagesLoadUnchanged()
{
    QFETCH(bool, privacy);
    const QString address = privacy ? WebAddress::privacyPolicyUrl() : WebAddress::userAgreementUrl();
    WebViewController *page = pushPage(address, privacy ? QStringLiteral("隐私政策") : QStringLiteral("用户协议"));
    QVERIFY(page->loadingOverlay());
    QVERIFY(waitForLoad(page));
    QCOMPARE(page->webView()->url(), QUrl(address));
    QCOMPARE(page->webView()->url().fragment(), address.section(QLatin1Char('#'), 1));
    QCOMPARE(m_services.account().lastRequest().path, QByteArray("/web/"));
    QCOMPARE(page->titeLable()->text(), privacy ? QStringLiteral("隐私政策") : QStringLiteral("用户协议"));
    QCOMPARE(page->titeLable()->textFormat(), Qt::PlainText);
    // The overlay is gone after the first full load and the page got the identifier.
    QTRY_VERIFY_WITH_TIMEOUT(!page->loadingOverlay() || !page->loadingOverlay()->isVisible(), 5000);
    // The recording page collects the identifiers it is given. Joining them with a bar also
    // catches a double delivery: two would read uid-before|uid-before and fail the comparison.
    QTRY_COMPARE_WITH_TIMEOUT(runScript(page, QStringLiteral("window.receivedIds.join('|')")).toString(), kUid, 5000);
}

// Unlike the agreement pages, an ordinary address has its # turned into data. The last parameter
// is written z=%2B#frag, travels as z=%2B%23frag, and the service decodes it to +#frag.
void TestWebPage::otherAddressReencodedOnTheWire()
{
    const QString address = m_services.account().baseUrl() + QStringLiteral("/page?q=a b&x=%26&y=断&z=%2B#frag");
    WebViewController *page = pushPage(address, QStringLiteral("在线客服"));
    QVERIFY(waitForLoad(page));
    const FakeRequest request = m_services.account().lastRequest();
    QCOMPARE(request.path, QByteArray("/page"));
    // Blank and ideograph escaped, "#" became data, escaped delimiters stayed escaped.
    QCOMPARE(request.rawQuery, QByteArray("q=a%20b&x=%26&y=%E6%96%AD&z=%2B%23frag"));
    // The value decodes to a single ampersand only because %26 stayed escaped on the way. Sent as
    // a bare ampersand it would have separated two parameters and left x empty.
    QCOMPARE(request.query().value(QStringLiteral("x")), QStringLiteral("&"));
    QCOMPARE(request.query().value(QStringLiteral("z")), QStringLiteral("+#frag"));
}

void TestWebPage::nonWebAddressLoadsNothing()
{
    // Holds the text http in its query although its scheme is file, so a check that merely looks
    // for http somewhere in the address would let it through.
    const QString fileAddress = QStringLiteral("file:///etc/hostname?http");
    WebViewController *page = pushPage(fileAddress);
    // The QPointer turns null when the screen is deleted, which is how the tests tell a screen
    // that was freed from one that only left the stack.
    QPointer<WebViewController> guard(page);
    QVERIFY(page->loadedUrl().isEmpty());
    QVERIFY(page->webView()->url().isEmpty());
    QVERIFY(page->loadingOverlay());
    QVERIFY(page->loadingOverlay()->isVisible());
    // The user leaves with the back control, which the overlay does not cover.
    auto *back = page->findChild<QAbstractButton *>(QStringLiteral("backButton"));
    QVERIFY(back);
    QVERIFY(back->isVisible());
    QCOMPARE(back->accessibleName(), QStringLiteral("返回"));
    back->click();
    m_navigation->finishTransition();
    QCOMPARE(m_navigation->topViewController(), m_root);
    QTRY_VERIFY_WITH_TIMEOUT(!guard, 2000);
}

void TestWebPage::hostileIdentifierReachesPageIntact()
{
    // Mixes both kinds of quote, a backslash, a closing script tag, line breaks, the U+2028 line
    // separator and an ideograph. Pasted unescaped into a script, parts of it would end the string
    // and run as code, setting window.pwned.
    const QString hostile = QStringLiteral("x');window.pwned=1;//\"\\</script>\n\r") + QChar(0x2028) +
                            QStringLiteral("\");window.pwned=2;//断");
    UserIdentity::setUid(hostile);
    WebViewController *page = pushPage(m_services.account().baseUrl() + QStringLiteral("/page"));
    QVERIFY(waitForLoad(page));
    // Waits for the delivery first, since the identifier may come after the load has ended. The
    // exact text is compared next, then window.pwned must still be undefined, which shows that no
    // part of the text was run.
    QTRY_COMPARE_WITH_TIMEOUT(runScript(page, QStringLiteral("window.receivedIds.length")).toInt(), 1, 5000);
    QCOMPARE(runScript(page, QStringLiteral("window.receivedIds[0]")).toString(), hostile);
    QCOMPARE(runScript(page, QStringLiteral("typeof window.pwned")).toString(), QStringLiteral("undefined"));
    QCOMPARE(runScript(page, QStringLiteral("document.getElementById('uid').textContent")).toString(), hostile);
}

// Rows give the code and data of the account's answer, whether the page closes, and the uid
// afterwards. Code 200 closes even without a uid, and a numeric 10086 is stored as the text 10086.
// The 401 row does carry a uid, to show that it is ignored when the code is not 200.
void TestWebPage::closeIosPagePushed_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QJsonValue>("data");
    QTest::addColumn<bool>("closes");
    QTest::addColumn<QString>("uidAfter");
    QTest::newRow("200 with uid") << 200 << QJsonValue(QJsonObject{{"uid", "uid-after"}, {"nickname", "小明"}}) << true
                                  << "uid-after";
    QTest::newRow("200 numeric uid") << 200 << QJsonValue(QJsonObject{{"uid", 10086}}) << true << "10086";
    QTest::newRow("200 without uid keeps it") << 200 << QJsonValue(QJsonObject{{"nickname", "小明"}}) << true << kUid;
    QTest::newRow("200 null data keeps it") << 200 << QJsonValue(QJsonValue::Null) << true << kUid;
    QTest::newRow("other code stays") << 401 << QJsonValue(QJsonObject{{"uid", "uid-after"}}) << false << kUid;
}

void TestWebPage::closeIosPagePushed()
{
    QFETCH(int, code);
    QFETCH(QJsonValue, data);
    QFETCH(bool, closes);
    QFETCH(QString, uidAfter);
    m_services.account().setReply("GET", "/user/info", FakeReply::envelope(code, QStringLiteral("请先登录"), data));
    WebViewController *page = pushPage(m_services.account().baseUrl() + QStringLiteral("/page"));
    QPointer<WebViewController> guard(page);
    int blockValue = 0;
    // The screen reports to its opener through this callback. The value starts at 0 and must
    // become 1 when the page closes, and stay 0 when it remains open.
    page->WebViewBlock = [&blockValue](int value) { blockValue = value; };
    QVERIFY(waitForLoad(page));
    QVERIFY(waitForBridge(page));
    // Read before the message is posted, as waitForReplyHandled needs. Loading the page may have
    // moved the counter already, so a fixed number would not do.
    const int hiddenBefore = m_feedback.loadingHidden;
    runScript(page, QStringLiteral("window.webkit.messageHandlers.closeIosPage.postMessage(''); true"));
    QVERIFY(waitForReplyHandled(hiddenBefore));
    QCOMPARE(m_services.account().lastRequest().path, QByteArray("/user/info"));
    QCOMPARE(UserIdentity::uid(), uidAfter);
    if (closes) {
        // Completes the pop at once, so the root can be compared as the top controller. The popped
        // page is deleted a little later, hence the retrying check on the guard.
        m_navigation->finishTransition();
        QCOMPARE(m_navigation->topViewController(), m_root);
        QCOMPARE(blockValue, 1);
        QTRY_VERIFY_WITH_TIMEOUT(!guard, 2000);
    } else {
        QCOMPARE(m_navigation->topViewController(), page);
        QCOMPARE(blockValue, 0);
    }
}

// The same message on a presented page must dismiss it instead of popping the stack. The body is
// an empty object here and an empty string in the pushed test, and both are accepted.
void TestWebPage::closeIosPagePresented()
{
    m_services.account().setReply(
        "GET", "/user/info", FakeReply::envelope(200, QStringLiteral("ok"), QJsonObject{{"uid", "uid-presented"}}));
    WebViewController *page = presentPage(m_services.account().baseUrl() + QStringLiteral("/page"));
    QPointer<WebViewController> guard(page);
    QCOMPARE(m_root->presentedViewController(), page);
    QVERIFY(waitForLoad(page));
    QVERIFY(waitForBridge(page));
    const int hiddenBefore = m_feedback.loadingHidden;
    runScript(page, QStringLiteral("window.webkit.messageHandlers.closeIosPage.postMessage({}); true"));
    QVERIFY(waitForReplyHandled(hiddenBefore));
    QTRY_VERIFY_WITH_TIMEOUT(!m_root->presentedViewController(), 3000);
    QCOMPARE(UserIdentity::uid(), QStringLiteral("uid-presented"));
    // The stack under it is untouched.
    QCOMPARE(m_navigation->topViewController(), m_root);
    QTRY_VERIFY_WITH_TIMEOUT(!guard, 3000);
}

void TestWebPage::closeIosPageTransportFailureKeepsScreen()
{
    // An answer that is neither a success nor JSON. The loading indicator must still be hidden,
    // otherwise the wait below times out, and both the screen and the uid must stay as they were.
    m_services.account().setReply("GET", "/user/info", FakeReply::raw("not json", "text/plain", 502));
    WebViewController *page = pushPage(m_services.account().baseUrl() + QStringLiteral("/page"));
    QVERIFY(waitForLoad(page));
    QVERIFY(waitForBridge(page));
    const int hiddenBefore = m_feedback.loadingHidden;
    runScript(page, QStringLiteral("window.webkit.messageHandlers.closeIosPage.postMessage(''); true"));
    QVERIFY(waitForReplyHandled(hiddenBefore));
    QCOMPARE(m_navigation->topViewController(), page);
    QCOMPARE(UserIdentity::uid(), kUid);
}

// A page sending closeIosPage over and over while the account is being asked: one request runs;
// once it is over, the next message asks again.
void TestWebPage::floodOfCloseMessagesAsksOnce()
{
    // The held answer keeps the first request open while the messages pour in. Its code is 401, so
    // the page stays open once it is released and can ask a second time.
    FakeReply held = FakeReply::envelope(401, QStringLiteral("请先登录"));
    held.stall = true;
    m_services.account().setReply("GET", "/user/info", held);
    WebViewController *page = pushPage(m_services.account().baseUrl() + QStringLiteral("/page"));
    QVERIFY(waitForLoad(page));
    QVERIFY(waitForBridge(page));
    QSignalSpy arrived(page, &WebViewController::scriptMessageArrived);
    runScript(page, QStringLiteral("for (var i = 0; i < 200; ++i) "
                                   "window.webkit.messageHandlers.closeIosPage.postMessage(''); true"));
    // All 200 messages must have reached the screen before requests are counted. Counting earlier
    // could find a single request merely because the others had not arrived yet.
    QTRY_COMPARE_WITH_TIMEOUT(arrived.size(), 200, 20'000);
    // The page itself came from this service too: wait for the account request, not any request.
    QTRY_VERIFY_WITH_TIMEOUT(m_services.account().count("/user/info") >= 1, 20'000);
    settle();
    QCOMPARE(m_services.account().count("/user/info"), 1);

    const int hiddenBefore = m_feedback.loadingHidden;
    m_services.account().releaseStalled();
    QVERIFY(waitForReplyHandled(hiddenBefore));
    // Replaces the held reply, so that the second request is answered at once. The log is not
    // cleared in between, so the expected count is 2: the first request plus this one.
    m_services.account().setReply("GET", "/user/info", FakeReply::envelope(401, QStringLiteral("请先登录")));
    runScript(page, QStringLiteral("window.webkit.messageHandlers.closeIosPage.postMessage(''); true"));
    QTRY_COMPARE_WITH_TIMEOUT(m_services.account().count("/user/info"), 2, 10'000);
    QCOMPARE(m_navigation->topViewController(), page);
}

// Messages of a few words only: a larger one never reaches the screen, and one handed to it
// anyway asks for nothing.
void TestWebPage::largeMessagesDropped()
{
    // A 401 keeps the page open after the small message has been answered, which leaves the screen
    // there for the direct calls further down.
    m_services.account().setReply("GET", "/user/info", FakeReply::envelope(401, QStringLiteral("请先登录")));
    WebViewController *page = pushPage(m_services.account().baseUrl() + QStringLiteral("/page"));
    QVERIFY(waitForLoad(page));
    QVERIFY(waitForBridge(page));
    QSignalSpy arrived(page, &WebViewController::scriptMessageArrived);
    const int hiddenBefore = m_feedback.loadingHidden;
    // The first body is 8 << 20, that is 8,388,608 characters. The second hides 2,000 characters
    // in an array inside an object, so nested text has to count as well. The short closeIosPage
    // message comes last as a marker: when it is the one message that arrived, the two before it
    // were dropped.
    runScript(page, QStringLiteral("window.webkit.messageHandlers.terms.postMessage('x'.repeat(8 << 20));"
                                   "window.webkit.messageHandlers.terms.postMessage({a: ['y'.repeat(2000)]});"
                                   "window.webkit.messageHandlers.closeIosPage.postMessage('');"
                                   "true"));
    QTRY_COMPARE_WITH_TIMEOUT(arrived.size(), 1, 20'000);
    QCOMPARE(arrived.first().first().toString(), QStringLiteral("closeIosPage"));
    QTRY_COMPARE_WITH_TIMEOUT(m_services.account().count("/user/info"), 1, 10'000);
    // That request over, larger bodies handed to the screen directly.
    QVERIFY(waitForReplyHandled(hiddenBefore));
    settle();
    // A request would show its overlay as it is sent.
    const int shownBefore = m_feedback.loadingShown;
    // Calls the screen's handler directly, past the check that stopped the page's own large
    // messages. The bodies are a flat string of 4,096 characters and a nested one of 2,000.
    page->userContentController(QStringLiteral("closeIosPage"), QString(4096, QLatin1Char('x')));
    page->userContentController(QStringLiteral("closeIosPage"),
                                QJsonObject{{QStringLiteral("k"), QJsonArray{QString(2000, QLatin1Char('z'))}}});
    QCOMPARE(m_feedback.loadingShown, shownBefore);
    settle();
    QCOMPARE(m_services.account().count("/user/info"), 1);
    QCOMPARE(m_navigation->topViewController(), page);
}

void TestWebPage::messageFromOtherOriginIgnored()
{
    // A uid that would show up in the identity if the foreign page's close message were acted on.
    m_services.account().setReply("GET", "/user/info",
                                  FakeReply::envelope(200, QStringLiteral("ok"), QJsonObject{{"uid", "uid-stolen"}}));
    WebViewController *page = pushPage(m_services.account().baseUrl() + QStringLiteral("/page"));
    QVERIFY(waitForLoad(page));
    QVERIFY(waitForBridge(page));
    // A link inside the page leads to another origin (another port).
    const QString other = m_services.data().baseUrl() + QStringLiteral("/other");
    // Created before the script starts the navigation, so the signal cannot slip by before the
    // wait. The same spy serves the way back further down.
    QSignalSpy loads(page, &WebViewController::didFinishNavigation);
    runScript(page, QStringLiteral("location.href = '%1'; true").arg(other));
    QVERIFY(loads.wait(15000));
    QCOMPARE(page->webView()->url().port(), m_services.data().port());
    // The other origin gets neither the identifier nor the handlers nor the channel.
    QCOMPARE(runScript(page, QStringLiteral("window.receivedIds.length")).toInt(), 0);
    QCOMPARE(runScript(page, QStringLiteral("typeof window.webkit")).toString(), QStringLiteral("undefined"));
    QCOMPARE(runScript(page, QStringLiteral("typeof QWebChannel")).toString(), QStringLiteral("undefined"));
    QCOMPARE(runScript(page, QStringLiteral("typeof qt === 'undefined' || !qt.webChannelTransport")).toBool(), true);

    // Should a message get through anyway, the screen still judges it by the page's origin.
    page->userContentController(QStringLiteral("closeIosPage"), QJsonValue());
    page->userContentController(QStringLiteral("terms"), QStringLiteral("service"));
    settle();
    for (const FakeRequest &request : m_services.account().requests())
        QVERIFY(request.path != "/user/info");
    QVERIFY(!page->presentedViewController());
    QCOMPARE(m_navigation->topViewController(), page);
    QCOMPARE(UserIdentity::uid(), kUid);

    // Back on the opened origin, the bridge is there again.
    runScript(
        page,
        QStringLiteral("location.href = '%1'; true").arg(m_services.account().baseUrl() + QStringLiteral("/page")));
    QVERIFY(loads.wait(15000));
    QCOMPARE(page->webView()->url().port(), m_services.account().port());
    QVERIFY(waitForBridge(page));
    // The page loaded anew, so its list started empty and must again hold the uid exactly once.
    QTRY_COMPARE_WITH_TIMEOUT(runScript(page, QStringLiteral("window.receivedIds.join('|')")).toString(), kUid, 5000);
}

// An empty title marks the row in which nothing opens. Its key, Service, differs from service only
// in the capital letter, so keys are matched with regard to case.
void TestWebPage::terms_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QByteArray>("path");
    QTest::newRow("service") << "service"
                             << "服务协议" << QByteArray("/api/agreement/agreement");
    QTest::newRow("privacy") << "privacy"
                             << "隐私政策" << QByteArray("/api/agreement/privacy");
    QTest::newRow("other key") << "Service"
                               << "" << QByteArray();
}

void TestWebPage::terms()
{
    QFETCH(QString, key);
    QFETCH(QString, title);
    QFETCH(QByteArray, path);
    WebViewController *page = pushPage(WebAddress::userAgreementUrl());
    QVERIFY(waitForLoad(page));
    QVERIFY(waitForBridge(page));
    QSignalSpy messages(page, &WebViewController::scriptMessageArrived);
    runScript(page, QStringLiteral("window.webkit.messageHandlers.terms.postMessage('%1'); true").arg(key));
    // Waits until the message has reached the screen, so that finding nothing presented means the
    // key was turned down and not that the message was still on its way.
    QTRY_COMPARE_WITH_TIMEOUT(messages.size(), 1, 5000);
    settle();
    if (title.isEmpty()) {
        QVERIFY(!page->presentedViewController());
        return;
    }
    // The agreement is presented by the page that asked, not by the root, and is itself a
    // WebViewController with its own load to wait for.
    auto *terms = qobject_cast<WebViewController *>(page->presentedViewController());
    QVERIFY(terms);
    QCOMPARE(terms->titleStr(), title);
    QCOMPARE(terms->titeLable()->text(), title);
    QVERIFY(waitForLoad(terms));
    QCOMPARE(m_services.account().lastRequest().path, path);
    QCOMPARE(runScript(terms, QStringLiteral("document.title")).toString(), title);
}

// The back control on a presented page dismisses it, whereas on a pushed page it pops the stack,
// as nonWebAddressLoadsNothing checks.
void TestWebPage::backButtonPresented()
{
    WebViewController *page = presentPage(m_services.account().baseUrl() + QStringLiteral("/page"));
    QPointer<WebViewController> guard(page);
    QVERIFY(waitForLoad(page));
    page->findChild<QAbstractButton *>(QStringLiteral("backButton"))->click();
    QTRY_VERIFY_WITH_TIMEOUT(!m_root->presentedViewController(), 3000);
    QTRY_VERIFY_WITH_TIMEOUT(!guard, 3000);
}

// Agreement pages that ask for an agreement as soon as they load: the first page opens one, and
// that one opens none, however long they stay.
void TestWebPage::agreementPagesOpenAtMostOneOther()
{
    // The inline script posts while the document is still loading, so the message handlers must
    // exist before the page's own scripts run. The empty data: icon keeps the engine from
    // requesting a favicon from the service. Both %1 places are filled by a single arg call.
    const QString asking = QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>%1</title>"
                                          "<link rel=\"icon\" href=\"data:,\"></head><body>%1<script>"
                                          "window.webkit.messageHandlers.terms.postMessage('service');"
                                          "</script></body></html>");
    m_services.account().setReply("GET", "/api/agreement/agreement", htmlReply(asking.arg(QStringLiteral("服务协议"))));
    m_services.account().setReply("GET", "/page", htmlReply(asking.arg(QStringLiteral("页面"))));
    WebViewController *page = pushPage(m_services.account().baseUrl() + QStringLiteral("/page"));
    QTRY_VERIFY_WITH_TIMEOUT(page->presentedViewController(), 15000);
    auto *terms = qobject_cast<WebViewController *>(page->presentedViewController());
    QVERIFY(terms);
    // Counts what the agreement page asks for: once from its inline script and once from the
    // script run below. Both have to arrive before the check that nothing opened means anything.
    QSignalSpy asked(terms, &WebViewController::scriptMessageArrived);
    QVERIFY(waitForLoad(terms));
    // The agreement page asked too, and again by script: it opens nothing.
    QTRY_VERIFY_WITH_TIMEOUT(asked.size() >= 1, 5000);
    QVERIFY(waitForBridge(terms));
    runScript(terms, QStringLiteral("window.webkit.messageHandlers.terms.postMessage('privacy'); true"));
    QTRY_VERIFY_WITH_TIMEOUT(asked.size() >= 2, 5000);
    settle();
    QVERIFY(!terms->presentedViewController());
    QCOMPARE(m_window->topViewController(), terms);
    // The first page asking again while its agreement is up opens nothing either.
    runScript(page, QStringLiteral("window.webkit.messageHandlers.terms.postMessage('privacy'); true"));
    settle();
    // Still the same service agreement, although the page now asked for privacy: the one already
    // up is neither replaced nor covered.
    QCOMPARE(page->presentedViewController(), terms);
    QCOMPARE(m_window->topViewController(), terms);
}

// A page asks to close (the account is refreshed first) and for an agreement: the page pops
// itself once the account answers, under the agreement it presented. The agreement still closes,
// by its back arrow or the back keys.
void TestWebPage::agreementOverAGoneOpenerStillCloses_data()
{
    QTest::addColumn<QString>("way");
    QTest::newRow("back arrow") << QStringLiteral("back arrow");
    QTest::newRow("Esc") << QStringLiteral("escape");
    QTest::newRow("Alt+Left") << QStringLiteral("alt+left");
}

// The held account answer fixes the order. The page asks to close and for an agreement in one
// script, the agreement appears while the request waits, and releasing it pops and deletes the
// page underneath. What remains is an agreement whose opener is gone, and closing it must lead
// back to the navigation controller.
void TestWebPage::agreementOverAGoneOpenerStillCloses()
{
    QFETCH(QString, way);
    FakeReply info = FakeReply::envelope(200, QStringLiteral("ok"), QJsonObject{{"uid", kUid}});
    info.stall = true;
    m_services.account().setReply("GET", "/user/info", info);
    WebViewController *page = pushPage(m_services.account().baseUrl() + QStringLiteral("/page"));
    QPointer<WebViewController> opener(page);
    QVERIFY(waitForLoad(page));
    QVERIFY(waitForBridge(page));
    runScript(page, QStringLiteral("window.webkit.messageHandlers.closeIosPage.postMessage('');"
                                   "window.webkit.messageHandlers.terms.postMessage('service'); true"));
    QTRY_VERIFY_WITH_TIMEOUT(page->presentedViewController(), 5000);
    QPointer<WebViewController> terms = qobject_cast<WebViewController *>(page->presentedViewController());
    QVERIFY(terms);
    const auto askedForInfo = [this] {
        for (const FakeRequest &r : m_services.account().requests())
            if (r.path == "/user/info")
                return true;
        return false;
    };
    // The request must have reached the service before it is released, or there would be no held
    // answer to let go.
    QTRY_VERIFY_WITH_TIMEOUT(askedForInfo(), 5000);
    m_services.account().releaseStalled();
    QTRY_VERIFY_WITH_TIMEOUT(!opener, 5000);
    m_navigation->finishTransition();
    QCOMPARE(m_window->topViewController(), terms.data());
    QVERIFY(waitForLoad(terms));
    if (way == QLatin1String("back arrow")) {
        terms->findChild<QAbstractButton *>(QStringLiteral("backButton"))->click();
    } else {
        // The keys go to the native window, which has to be active to receive them. Focus is put
        // on the window itself, so the keys are tested here without the page holding it.
        m_window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_window));
        m_window->setFocus();
        QTest::keyClick(m_window->windowHandle(), way == QLatin1String("escape") ? Qt::Key_Escape : Qt::Key_Left,
                        way == QLatin1String("escape") ? Qt::NoModifier : Qt::AltModifier);
    }
    QTRY_VERIFY_WITH_TIMEOUT(m_window->topViewController() == m_navigation, 3000);
    QTRY_VERIFY_WITH_TIMEOUT(!terms, 3000);
}

void TestWebPage::backKeysFromFocusedPage_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("Esc") << int(Qt::Key_Escape) << int(Qt::NoModifier);
    QTest::newRow("Alt+Left") << int(Qt::Key_Left) << int(Qt::AltModifier);
}

void TestWebPage::backKeysFromFocusedPage()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    if (HostedWebPageView::wanted())
        QSKIP("the host process's window takes these keys (tst_web_host: its \"back\" message)");
    WebViewController *page = pushPage(m_services.account().baseUrl() + QStringLiteral("/page"));
    QPointer<WebViewController> guard(page);
    QVERIFY(waitForLoad(page));
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window));
    // A click into the page gives it the keyboard focus, as a user's would.
    QWidget *view = page->webView()->widget();
    // The click is sent to the window, so the middle of the view is converted to window
    // coordinates first.
    const QPoint inside = view->mapTo(m_window, view->rect().center());
    QTest::mouseClick(m_window->windowHandle(), Qt::LeftButton, Qt::NoModifier, inside);
    // The focus lands on a widget inside the view, so the test is for an ancestor, not for the
    // view itself. The document is asked separately, as the page may learn of its focus later than
    // the widget does.
    QTRY_VERIFY(QApplication::focusWidget() && view->isAncestorOf(QApplication::focusWidget()));
    QTRY_VERIFY_WITH_TIMEOUT(runScript(page, QStringLiteral("document.hasFocus()")).toBool(), 5000);
    // Through the window, as the window system delivers a key (sent to the widget, it takes
    // another road).
    QTest::keyClick(m_window->windowHandle(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QTRY_COMPARE(m_navigation->topViewController(), m_root);
    m_navigation->finishTransition();
    QTRY_VERIFY(!guard);
}

void TestWebPage::whiteUntilFirstPaint()
{
    // The page is never answered: what shows is what the screen shows before the page paints.
    FakeReply stalled = htmlReply(recordingPage(QStringLiteral("慢")));
    stalled.stall = true;
    m_services.account().setReply("GET", "/slow", stalled);
    WebViewController *page = pushPage(m_services.account().baseUrl() + QStringLiteral("/slow"));
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    // Makes sure the page has been asked for and is still unanswered when the picture is taken.
    QVERIFY(m_services.account().waitForRequests(1, 10000));
    QWidget *area = page->findChild<QWidget *>(QStringLiteral("webArea"));
    QVERIFY(area);
    const QImage shot = area->grab().toImage();
    // Corners, away from the loading overlay in the middle.
    for (const QPoint &p : {QPoint(4, 4), QPoint(shot.width() - 5, shot.height() - 5)})
        QCOMPARE(shot.pixelColor(p).name(), QStringLiteral("#ffffff"));
    // Lets the held answer go before cleanup closes the page.
    m_services.account().releaseStalled();
}

// The rows cover a plain link, the same scheme in capitals with an extra slash, and a frame inside
// the page. Looking only at lower-case spellings or at the main frame would miss the last two.
void TestWebPage::navigationOffTheWebRefused_data()
{
    QTest::addColumn<QString>("script");
    QTest::newRow("link to the app's embedded files") << "location.href = 'qrc:/web/message_handlers.js'";
    QTest::newRow("embedded files, other spelling") << "location.href = 'QRC:///web/web_back.svg'";
    QTest::newRow("embedded files in a frame")
        << "var f = document.createElement('iframe'); f.src = 'qrc:/web/web_back.svg'; document.body.appendChild(f)";
}

void TestWebPage::navigationOffTheWebRefused()
{
    QFETCH(QString, script);
    const QString address = m_services.account().baseUrl() + QStringLiteral("/page");
    WebViewController *page = pushPage(address);
    QVERIFY(waitForLoad(page));
    // Both spies are set up before the script runs, because the refusal is signalled during it.
    QSignalSpy refused(page, &WebViewController::navigationRefused);
    QSignalSpy loads(page, &WebViewController::didFinishNavigation);
    runScript(page, script + QStringLiteral("; true"));
    // Refused while the script runs, before any wait could start.
    QTRY_COMPARE_WITH_TIMEOUT(refused.size(), 1, 10000);
    // QUrl stores schemes in lower case, so the row written with QRC also compares equal to qrc.
    QCOMPARE(refused.first().first().toUrl().scheme(), QStringLiteral("qrc"));
    QCOMPARE(page->webView()->url(), QUrl(address));
    // The page stays usable: a later navigation on the web goes through.
    loads.clear();
    runScript(page, QStringLiteral("location.href = '%1?again'; true").arg(address));
    QTRY_VERIFY_WITH_TIMEOUT(!loads.isEmpty() && loads.last().first().toBool(), 15000);
    QCOMPARE(page->webView()->url(), QUrl(address + QStringLiteral("?again")));
}

// Pages closed as soon as they have loaded, while the engine may still be making their first
// frames: the engine's compositor thread must never reach a view being destroyed, and every page
// and view of the closed pages goes soon after.
void TestWebPage::closingPagesRightAfterTheirLoad()
{
    // The endless animation keeps the engine producing frames, so the page is still drawing when
    // it is closed.
    m_services.account().setReply("GET", "/moving", htmlReply(QStringLiteral(R"(<!doctype html><html><head>
<meta charset="utf-8"><link rel="icon" href="data:,"><style>
h1 { animation: turn 0.3s linear infinite; } @keyframes turn { to { transform: rotate(360deg); } }
</style></head><body><h1>动</h1></body></html>)")));
    // Finds the engine's widgets by class name, among top-level and child widgets alike, so a view
    // that has lost its parent but was not deleted is counted too.
    const auto engineWidgets = [] {
        int count = 0;
        for (QWidget *w : QApplication::allWidgets())
            if (QByteArray(w->metaObject()->className()).startsWith("QWebEngine"))
                ++count;
        return count;
    };
    // Repeated because the outcome depends on timing between threads. The pop is not animated, so
    // the page goes right after its load, while frames may be under way.
    for (int i = 0; i < 12; ++i) {
        WebViewController *page = pushPage(m_services.account().baseUrl() + QStringLiteral("/moving"));
        QVERIFY(waitForLoad(page));
        m_navigation->popViewControllerAnimated(false);
        m_navigation->finishTransition();
        settle();
    }
    QTRY_COMPARE_WITH_TIMEOUT(engineWidgets(), 0, 10000);
}

// The application object must exist before any widget is made. The test object is created after it
// and therefore destroyed first, so env and its window go while the application is still there.
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    TestWebPage test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_web_page.moc"
