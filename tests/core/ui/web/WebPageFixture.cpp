#include "WebPageFixture.h"

#include "core/ui/web/WebPageView.h"
#include <QSharedPointer>
#include <QSignalSpy>
#include <QTest>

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
    QTest::qWaitFor([&] { return *done; }, timeoutMs);
    return *done ? *result : QVariant();
}

bool waitForLoad(WebViewController *page, int timeoutMs)
{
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
