/*
 * Opens the sample agreement pages in web screens on a navigation stack and checks their title,
 * the user id they show, their links and their close button by running scripts in them. The
 * environment is started first and the sample routes are loaded into its services; open() then
 * sets the user and pushes a screen. Tests wait for the load and, where the page has to message
 * the app, for the bridge as well. They share one stack and window, so each ends with its page
 * gone again.
 */
#include "WebPageFixture.h"
#include "core/JXNetworkingRequestManager.h"
#include "core/UserIdentity.h"
#include "core/ui/WebViewController.h"
#include "core/ui/web/WebAddress.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"

#include <QApplication>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

// The sample agreement pages as the consent sheet and the Me tab open them.
class TestAgreementPages final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void agreementPages_data();
    void agreementPages();
    void termsLinksAndCloseButton();
    void manyTermsMessagesOpenOnePage();

private:
    // As user 80000001: the page of that address and title pushed, its transition done.
    WebViewController *open(const QString &url, const QString &title);

    ScreenTestEnv env;
    // A reference into env, so env has to stay declared above it: members are initialised in the
    // order of declaration.
    FakeServices &m_services = env.services;
    Window *m_window = nullptr;
    NavigationController *m_navigation = nullptr;
    ViewController *m_root = nullptr;
};

void TestAgreementPages::initTestCase()
{
    QVERIFY(startWebScreens(env, m_root, m_navigation));
    QVERIFY(m_services.loadSampleRoutes());
    // The window stays owned by env; this pointer is only borrowed.
    m_window = env.window.get();
}

WebViewController *TestAgreementPages::open(const QString &url, const QString &title)
{
    // The id is set before the screen exists, and again for each page, because the close button
    // test ends with another one (80012345).
    UserIdentity::setUid(QStringLiteral("80000001"));
    auto *page = new WebViewController;
    page->setUrl(url);
    page->setTitleStr(title);
    m_navigation->pushViewController(page, false);
    m_navigation->finishTransition();
    return page;
}

void TestAgreementPages::cleanupTestCase()
{
    env.stop();
}

void TestAgreementPages::agreementPages_data()
{
    QTest::addColumn<bool>("privacy");
    QTest::newRow("user agreement") << false;
    QTest::newRow("privacy policy") << true;
}

void TestAgreementPages::agreementPages()
{
    QFETCH(bool, privacy);
    const QString title = privacy ? QStringLiteral("隐私政策") : QStringLiteral("用户协议");
    WebViewController *page = open(privacy ? WebAddress::privacyPolicyUrl() : WebAddress::userAgreementUrl(), title);
    QVERIFY(waitForLoad(page));
    // The page picks its text by the fragment, which only survives when the address is left as is.
    QTRY_COMPARE_WITH_TIMEOUT(runScript(page, QStringLiteral("document.title")).toString(), title, 5000);
    // Polled like the title, since the end of the load does not promise that the id has already
    // been written into the page.
    QTRY_COMPARE_WITH_TIMEOUT(runScript(page, QStringLiteral("document.getElementById('uid').textContent")).toString(),
                              QStringLiteral("当前用户ID：80000001"), 5000);
    m_navigation->popViewControllerAnimated(false);
    m_navigation->finishTransition();
}

void TestAgreementPages::termsLinksAndCloseButton()
{
    WebViewController *page = open(WebAddress::userAgreementUrl(), QStringLiteral("用户协议"));
    // The guard turns null when the screen is deleted, so waiting on it proves more than that the
    // page left the stack. The raw pointer must not be used after that.
    QPointer<WebViewController> guard(page);
    QVERIFY(waitForLoad(page));
    QVERIFY(waitForBridge(page));

    // The page's own link opens the service agreement over it.
    runScript(page, QStringLiteral("document.getElementById('terms-service').click(); true"));
    QTRY_VERIFY_WITH_TIMEOUT(page->presentedViewController(), 5000);
    auto *terms = qobject_cast<WebViewController *>(page->presentedViewController());
    QVERIFY(terms);
    QCOMPARE(terms->titleStr(), QStringLiteral("服务协议"));
    QVERIFY(waitForLoad(terms));
    QCOMPARE(runScript(terms, QStringLiteral("document.title")).toString(), QStringLiteral("服务协议"));
    terms->backButtonClcik();
    QTRY_VERIFY_WITH_TIMEOUT(!page->presentedViewController(), 3000);

    // Its close button refreshes the account and closes the page.
    runScript(page, QStringLiteral("document.getElementById('close').click(); true"));
    QTRY_VERIFY_WITH_TIMEOUT(!guard, 10000);
    QCOMPARE(m_navigation->topViewController(), m_root);
    // open() had set 80000001, so this other id can only be there because the account was fetched
    // again.
    QCOMPARE(UserIdentity::uid(), QStringLiteral("80012345"));
}

void TestAgreementPages::manyTermsMessagesOpenOnePage()
{
    WebViewController *page = open(WebAddress::userAgreementUrl(), QStringLiteral("用户协议"));
    QVERIFY(waitForLoad(page));
    QVERIFY(waitForBridge(page));

    // A page (or a user's fast fingers) asking again and again: one agreement opens over it.
    QSignalSpy arrived(page, &WebViewController::scriptMessageArrived);
    // The loop starts at i = 0, which is even, so the first message asks for 'privacy'. That is
    // why the privacy title is expected below, although half of the 200 messages ask for
    // 'service'.
    runScript(page, QStringLiteral("for (let i = 0; i < 200; ++i)"
                                   " window.webkit.messageHandlers.terms.postMessage(i % 2 ? 'service' : 'privacy');"
                                   " true"));
    // All 200 messages have to be in before the checks; otherwise a late one could still open a
    // second page after the test had looked.
    QTRY_COMPARE_WITH_TIMEOUT(arrived.count(), 200, 10000);
    QCoreApplication::processEvents();
    auto *terms = qobject_cast<WebViewController *>(page->presentedViewController());
    QVERIFY(terms);
    QCOMPARE(terms->titleStr(), QStringLiteral("隐私政策"));
    QVERIFY(!terms->presentedViewController());
    QCOMPARE(m_window->topViewController(), terms);

    // Once it is closed the page's link opens one again.
    terms->backButtonClcik();
    QTRY_VERIFY_WITH_TIMEOUT(!page->presentedViewController(), 3000);
    // Hands the message straight to the screen without going through the page, so the agreement is
    // expected at once and nothing is polled.
    page->userContentController(QStringLiteral("terms"), QStringLiteral("service"));
    QVERIFY(page->presentedViewController());
    // The presented page goes first, then the screen under it, which leaves only the root.
    m_window->dismissViewController(page->presentedViewController(), false, {});
    m_navigation->popViewControllerAnimated(false);
    m_navigation->finishTransition();
}

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    TestAgreementPages test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_agreement_pages.moc"
