#include "WebPageFixture.h"

#include "core/ui/web/WebPageView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"

#include <QFile>
#include <QSharedPointer>
#include <QSignalSpy>
#include <QTest>

bool startWebScreens(ScreenTestEnv &env, ViewController *&root, NavigationController *&navigation)
{
    if (!env.start())
        return false;
    qputenv("NOMVARA_AGREEMENT_URL", env.services.account().baseUrl().toUtf8());
    qputenv("NOMVARA_AGREEMENT2_URL", env.services.account().baseUrl().toUtf8());
    root = new ViewController;
    navigation = new NavigationController(root);
    env.window->setRootViewController(navigation);
    return true;
}

WebViewController *pushWebPage(NavigationController *navigation, const QString &url, const QString &title)
{
    auto *page = new WebViewController;
    page->setUrl(url);
    page->setTitleStr(title);
    navigation->pushViewController(page, false);
    navigation->finishTransition();
    return page;
}

bool webEngineMapped()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libQt6WebEngineCore");
}

QVariant runScript(WebViewController *page, const QString &script, int timeoutMs)
{
    auto result = QSharedPointer<QVariant>::create();
    auto done = QSharedPointer<bool>::create(false);
    if (!page->webView())
        return QVariant();
    page->webView()->runJavaScript(script, [result, done](const QVariant &value) {
        *result = value;
        *done = true;
    });
    // No answer in time reads as no value.
    return QTest::qWaitFor([&] { return *done; }, timeoutMs) ? *result : QVariant();
}

bool waitForLoad(WebViewController *page, int timeoutMs)
{
    // A page opened by another (an agreement page) may have loaded while the test waited for
    // something else: a load already over counts.
    if (page->finishedLoads() > 0)
        return true;
    QSignalSpy spy(page, &WebViewController::didFinishNavigation);
    return spy.wait(timeoutMs);
}

bool waitForBridge(WebViewController *page, int timeoutMs)
{
    // The handlers queue messages until the channel is up; "connected" is set by the page below.
    return QTest::qWaitFor(
        [&] {
            return runScript(page,
                             QStringLiteral("typeof qt !== 'undefined' && !!qt.webChannelTransport"
                                            " && !!window.webkit && !!window.webkit.messageHandlers"),
                             1000)
                .toBool();
        },
        timeoutMs);
}

FakeReply htmlReply(const QString &html)
{
    return FakeReply::raw(html.toUtf8(), "text/html; charset=utf-8");
}

QString recordingPage(const QString &title)
{
    // The empty icon keeps the engine from asking the fake for /favicon.ico after the load, which
    // would land in the request log behind the request a test looks for.
    return QStringLiteral(R"(<!doctype html><html><head><meta charset="utf-8"><title>%1</title>
<link rel="icon" href="data:,">
<script>
window.receivedIds = [];
function getUserId(id) { window.receivedIds.push(id); document.getElementById('uid').textContent = id; }
</script></head><body><h1>%1</h1><p id="uid"></p></body></html>)")
        .arg(title);
}
