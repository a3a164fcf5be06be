// Web pages in a real X window, shown by the web page host process with animations on: the host's
// window must sit exactly on its screen whatever the screens around it do, the back keys must work
// with the pointer resting over the page, and a page whose renderer died must say so. Everything is
// judged by what the X server says, not by what Qt believes.
#include "XDisplay.h"
#include "core/UserIdentity.h"
#include "core/ui/HUDToast.h"
#include "core/ui/HUDView.h"
#include "core/ui/WebViewController.h"
#include "core/ui/web/HostedWebPageView.h"
#include "core/ui/web/WebHostProcess.h"
#include "platform/ui/Animation.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Sheet.h"
#include "platform/ui/Window.h"
#include "tests/core/ui/web/WebPageFixture.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <csignal>
#include <cstdio>

namespace {

// Takes web pages through pushes, presentations, pops, covers and resizes, and compares the
// rectangle the X server reports for the host window with that of the widget it belongs to.
// initTestCase builds one window and navigation stack that the rows share; init prepares the
// page's reply, and cleanup unwinds the screens and waits for the host process to go. In between,
// rows wait through watchUntil, which also notes the first misplaced host window in m_misplaced.
// hosted returns null for a null page or another kind of web view, so a wait can poll it early.
HostedWebPageView *hosted(WebViewController *page)
{
    return page ? dynamic_cast<HostedWebPageView *>(page->webView()) : nullptr;
}

// The page's process ids below `pid` whose command line has `marker`.
QList<qint64> descendants(qint64 pid, const QByteArray &marker)
{
    QList<qint64> found;
    // Starts with `pid` itself and grows while /proc is scanned: an entry joins once its parent is
    // in the list. A child listed before its parent is missed in one round and caught in the next,
    // hence the repeated rounds.
    QList<qint64> parents{pid};
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    // A few rounds reach the engine's helpers below the zygote.
    for (int round = 0; round < 4; ++round) {
        for (const QString &entry : entries) {
            bool ok = false;
            const qint64 child = entry.toLongLong(&ok);
            if (!ok || parents.contains(child))
                continue;
            QFile stat(QStringLiteral("/proc/%1/stat").arg(child));
            // A process may end between the directory listing and this read; it is passed over.
            if (!stat.open(QIODevice::ReadOnly))
                continue;
            const QByteArray line = stat.readAll();
            // The command name sits in parentheses and may itself hold spaces or parentheses, so
            // the split begins after the last ')'. From "812 (a b) S 640 1" the fields are "S",
            // "640", "1", and index 1 is the parent's id.
            const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
            if (fields.size() > 1 && parents.contains(fields.at(1).toLongLong()))
                parents << child;
        }
    }
    for (qint64 child : parents) {
        QFile cmdline(QStringLiteral("/proc/%1/cmdline").arg(child));
        // `pid` seeded the list but is no descendant of itself, so it is left out even if its own
        // command line has the marker.
        if (child != pid && cmdline.open(QIODevice::ReadOnly) && cmdline.readAll().contains(marker))
            found << child;
    }
    return found;
}

} // namespace

class TestWebWindow final : public QObject
{
    Q_OBJECT

public:
    enum Road { Push, PushOverPage, Present, Dismiss, Pop, Resize, Toast, SheetOver, LoadingOverlay };
    Q_ENUM(Road)

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void pageSitsOnItsScreen_data();
    void pageSitsOnItsScreen();
    void backKeysWithPointerOverPage_data();
    void backKeysWithPointerOverPage();
    void crashedRendererShowsFailure_data();
    void crashedRendererShowsFailure();

private:
    WebViewController *newPage(const QString &title);
    WebViewController *pushPage(bool animated);
    WebViewController *presentPage(WebViewController *over);
    bool isPlaced(HostedWebPageView *view) const;
    QString offsets(HostedWebPageView *view) const;
    // Runs the loop until `done`, checking all along that no host window is shown anywhere but on
    // its screen.
    bool watchUntil(const std::function<bool()> &done, int timeoutMs = 10000);
    bool waitEmbedded(WebViewController *page);
    void settle();

    ScreenTestEnv env;
    Window *m_window = nullptr;
    NavigationController *m_navigation = nullptr;
    ViewController *m_root = nullptr;
    QString m_misplaced; // the first host window seen off its screen
};

void TestWebWindow::initTestCase()
{
    if (!XDisplay::available())
        QFAIL("these tests need an X server (the xcb platform)");
    qputenv("NOMVARA_WEB_HOST", "1");
    QVERIFY(startWebScreens(env, m_root, m_navigation));
    m_window = env.window.get();
    Animation::setEnabled(true);
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
}

void TestWebWindow::init()
{
    // Runs before every row. The routes are set anew, so replies from an earlier row cannot
    // linger, and a misplacement noted there is not blamed on this one.
    UserIdentity::setUid(QStringLiteral("uid-window"));
    env.account().clearRoutes();
    env.account().setReply("GET", "/page", htmlReply(recordingPage(QStringLiteral("页面"))));
    m_misplaced.clear();
}

void TestWebWindow::cleanup()
{
    // The crash test may have left this at "0"; the next row expects pages in the host again.
    qputenv("NOMVARA_WEB_HOST", "1");
    // Presented screens go first, from the top down, until the navigation controller is uncovered;
    // then its stack can be popped. The limit of 10 keeps a screen that will not close from
    // hanging the run.
    for (int i = 0; i < 10 && m_window->topViewController() != m_navigation; ++i) {
        m_window->dismissViewController(m_window->topViewController(), false, {});
        settle();
    }
    // A row that failed midway may leave a slide running. It is finished before the pop to the
    // root, which is made without animation.
    m_navigation->finishTransition();
    m_navigation->popToRootViewControllerAnimated(false);
    settle();
    // The host process must be gone before the next row, so that each row begins with a host of
    // its own.
    QTRY_VERIFY_WITH_TIMEOUT(!WebHostProcess::current(), 10000);
}

void TestWebWindow::cleanupTestCase()
{
    env.stop();
    settle();
}

void TestWebWindow::settle()
{
    // processEvents alone does not deliver deferred deletes when no event loop is running around
    // it, so they are sent explicitly. Without this, screens released with deleteLater would
    // outlive the call.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

WebViewController *TestWebWindow::newPage(const QString &title)
{
    auto *page = new WebViewController;
    page->setUrl(env.account().baseUrl() + QStringLiteral("/page"));
    page->setTitleStr(title);
    return page;
}

WebViewController *TestWebWindow::pushPage(bool animated)
{
    WebViewController *page = newPage(QStringLiteral("用户协议"));
    m_navigation->pushViewController(page, animated);
    return page;
}

WebViewController *TestWebWindow::presentPage(WebViewController *over)
{
    WebViewController *page = newPage(QStringLiteral("服务协议"));
    over->present(page, true);
    return page;
}

bool TestWebWindow::isPlaced(HostedWebPageView *view) const
{
    if (!view || !view->hostWindow())
        return false;
    const XDisplay::Place place = XDisplay::place(view->hostWindow());
    // Position and size must match to the pixel, and the window must be viewable: a hidden window
    // at the right place does not count as placed.
    return place.viewable && place.rect == XDisplay::globalRect(view);
}

QString TestWebWindow::offsets(HostedWebPageView *view) const
{
    if (!view || !view->hostWindow())
        return QStringLiteral("no host window");
    const XDisplay::Place place = XDisplay::place(view->hostWindow());
    const QRect screen = XDisplay::globalRect(view);
    // The differences are host minus screen: a host window at x = 12 over a screen at x = 10 is
    // off by 2, and a negative size figure means the host window is too small.
    return QStringLiteral("host window %1, its screen %2x%3+%4+%5: off by %6,%7 size %8,%9")
        .arg(XDisplay::describe(place))
        .arg(screen.width())
        .arg(screen.height())
        .arg(screen.x())
        .arg(screen.y())
        .arg(place.rect.x() - screen.x())
        .arg(place.rect.y() - screen.y())
        .arg(place.rect.width() - screen.width())
        .arg(place.rect.height() - screen.height());
}

// Checks the host windows at each poll, before asking `done`. A misplaced window does not end the
// wait or change the result; it is kept in m_misplaced for the caller to judge, so a passing true
// here says nothing about placement.
bool TestWebWindow::watchUntil(const std::function<bool()> &done, int timeoutMs)
{
    return QTest::qWaitFor(
        [&] {
            const auto views = m_window->findChildren<HostedWebPageView *>();
            for (HostedWebPageView *view : views) {
                // The first misplacement is kept and later ones are ignored, since it shows where
                // the trouble began. A view without a host window has nothing to compare yet.
                if (!m_misplaced.isEmpty() || !view->hostWindow())
                    continue;
                const XDisplay::Place place = XDisplay::place(view->hostWindow());
                // A host window that is not viewable cannot be seen off its screen, so its
                // position is not judged.
                if (!place.viewable)
                    continue;
                if (!view->isVisible() || place.rect != XDisplay::globalRect(view))
                    m_misplaced = offsets(view) + (view->isVisible() ? QString() : QStringLiteral(" (screen hidden)"));
            }
            return done();
        },
        timeoutMs);
}

bool TestWebWindow::waitEmbedded(WebViewController *page)
{
    // The view and its window are looked up at each poll, as both may appear after the page does.
    // An id of 0 means there is no host window yet. `page` must stay alive for the whole wait.
    return watchUntil([page] { return hosted(page) && hosted(page)->hostWindow() != 0 && page->isAppeared(); });
}

void TestWebWindow::pageSitsOnItsScreen_data()
{
    QTest::addColumn<Road>("road");
    QTest::newRow("pushed") << Push;
    QTest::newRow("pushed over a page") << PushOverPage;
    QTest::newRow("presented over a page") << Present;
    QTest::newRow("uncovered by a dismissed page") << Dismiss;
    QTest::newRow("uncovered by a pop") << Pop;
    QTest::newRow("window resized") << Resize;
    QTest::newRow("toast over it and gone") << Toast;
    QTest::newRow("sheet over it and gone") << SheetOver;
    QTest::newRow("loading overlay over it and gone") << LoadingOverlay;
}

void TestWebWindow::pageSitsOnItsScreen()
{
    QFETCH(Road, road);
    // Turns null when the page is destroyed, so the final checks can tell a page that vanished
    // from one that is merely misplaced.
    QPointer<WebViewController> checked;
    const QSize windowSize = m_window->size();
    auto slidEnded = [this] { return !m_navigation->isTransitioning(); };

    switch (road) {
    case Push:
        checked = pushPage(true);
        QVERIFY(watchUntil([&] { return slidEnded() && checked->isAppeared(); }));
        break;
    case PushOverPage: {
        WebViewController *first = pushPage(false);
        QVERIFY(waitEmbedded(first));
        checked = pushPage(true);
        break;
    }
    case Present: {
        WebViewController *first = pushPage(false);
        QVERIFY(waitEmbedded(first));
        checked = presentPage(first);
        break;
    }
    case Dismiss: {
        WebViewController *first = pushPage(false);
        QVERIFY(waitEmbedded(first));
        QPointer<WebViewController> top = presentPage(first);
        QVERIFY(waitEmbedded(top));
        // The upper page has to be in place before it is dismissed, so the row tests uncovering
        // and not an unfinished arrival.
        QVERIFY(watchUntil([&] { return isPlaced(hosted(top)); }));
        m_window->dismissViewController(top, true, {});
        checked = first;
        // `top` becomes null when the dismissed page is destroyed, which marks the end of the
        // dismissal. The page below is examined after that.
        QVERIFY(watchUntil([&] { return !top; }));
        break;
    }
    case Pop: {
        WebViewController *first = pushPage(false);
        QVERIFY(waitEmbedded(first));
        QPointer<WebViewController> top = pushPage(false);
        QVERIFY(waitEmbedded(top));
        m_navigation->popViewControllerAnimated(true);
        checked = first;
        QVERIFY(watchUntil([&] { return slidEnded() && !top; }));
        break;
    }
    case Resize:
        checked = pushPage(false);
        QVERIFY(waitEmbedded(checked));
        QVERIFY(watchUntil([&] { return isPlaced(hosted(checked)); }));
        // Shrinks the window by 120 pixels once the page is in place, so the host window has to
        // follow a change of size it did not start with.
        m_window->setFixedSize(windowSize.width(), windowSize.height() - 120);
        break;
    case Toast:
    case SheetOver:
    case LoadingOverlay: {
        checked = pushPage(false);
        QVERIFY(waitEmbedded(checked));
        QVERIFY2(watchUntil([&] { return isPlaced(hosted(checked)); }), qPrintable(offsets(hosted(checked))));
        QPointer<QWidget> cover;
        if (road == Toast) {
            HUDToast::showMessage(QStringLiteral("已保存"), m_window);
            cover = m_window->findChildren<HUDView *>().value(0);
        } else if (road == SheetOver) {
            auto *sheet = new Sheet;
            sheet->present(m_window);
            cover = sheet;
        } else {
            cover = HUDToast::showLoading(m_window);
        }
        // If no HUDView was found, value(0) gave null and the row stops here instead of waiting
        // for a cover that never came.
        QVERIFY(cover);
        // Nothing of ours can be drawn over another program's window: it makes way while covered.
        QVERIFY(watchUntil([&] { return !XDisplay::place(hosted(checked)->hostWindow()).viewable; }));
        if (auto *sheet = qobject_cast<Sheet *>(cover.data()))
            sheet->closeSheet();
        else
            HUDToast::hide(qobject_cast<HUDView *>(cover.data()));
        // A cover may be deleted or just hidden when it closes; either counts as gone. The shared
        // checks below then want the page's window back in place.
        QVERIFY(watchUntil([&] { return !cover || !cover->isVisible(); }));
        break;
    }
    }

    QVERIFY(checked);
    QVERIFY(waitEmbedded(checked));
    QVERIFY(watchUntil([&] { return slidEnded(); }));
    const bool placed = watchUntil([&] { return isPlaced(hosted(checked)); }, 3000);
    // The figures are taken before the window gets its size back, so they describe the state that
    // was judged.
    const QString figures = offsets(hosted(checked));
    qInfo("%s: %s", QTest::currentDataTag(), qPrintable(figures));
    // The size is restored ahead of the two verdicts because a failing QVERIFY2 returns at once,
    // and the window is shared with the rows that follow.
    m_window->setFixedSize(windowSize);
    QVERIFY2(placed, qPrintable(figures));
    QVERIFY2(m_misplaced.isEmpty(), qPrintable(QStringLiteral("shown off its screen: ") + m_misplaced));
}

void TestWebWindow::backKeysWithPointerOverPage_data()
{
    QTest::addColumn<unsigned>("keysym");
    QTest::addColumn<bool>("alt");
    QTest::addColumn<bool>("presented");
    QTest::newRow("Esc") << 0xff1bu << false << false;
    QTest::newRow("Alt+Left") << 0xff51u << true << false;
    // A page presented over another (an agreement's own link) has no page to pop: it closes.
    QTest::newRow("Esc, presented page") << 0xff1bu << false << true;
    QTest::newRow("Alt+Left, presented page") << 0xff51u << true << true;
}

void TestWebWindow::backKeysWithPointerOverPage()
{
    QFETCH(unsigned, keysym);
    QFETCH(bool, alt);
    QFETCH(bool, presented);
    QPointer<WebViewController> under;
    if (presented) {
        under = pushPage(false);
        QVERIFY(waitEmbedded(under));
    }
    QPointer<WebViewController> page = presented ? presentPage(under) : pushPage(true);
    QSignalSpy loaded(page.data(), &WebViewController::didFinishNavigation);
    QVERIFY(waitEmbedded(page));
    // The load may have finished while waitEmbedded ran the loop. QSignalSpy::wait looks for a new
    // emission, so the count is asked first.
    QVERIFY(loaded.count() > 0 || loaded.wait(15000));
    QVERIFY2(watchUntil([&] { return isPlaced(hosted(page)); }, 3000), qPrintable(offsets(hosted(page))));

    // The pointer rests over the page; nothing was clicked.
    const QPoint centre = XDisplay::globalRect(hosted(page)).center();
    XDisplay::movePointer(centre);
    // The key is sent after Qt reports the pointer at the centre, as the move travels through the
    // X server and arrives later.
    QTRY_COMPARE(QCursor::pos(), centre);
    XDisplay::typeKey(keysym, alt);
    QVERIFY(watchUntil([&] { return !page; }));
    // One step back only: a presented page uncovers the page it was presented over.
    QCOMPARE(m_navigation->count(), presented ? 2 : 1);
    if (presented)
        QCOMPARE(m_window->topViewController(), m_navigation);
}

void TestWebWindow::crashedRendererShowsFailure_data()
{
    QTest::addColumn<bool>("inHost");
    QTest::newRow("in the web page host") << true;
    QTest::newRow("in the app") << false;
}

void TestWebWindow::crashedRendererShowsFailure()
{
    QFETCH(bool, inHost);
    qputenv("NOMVARA_WEB_HOST", inHost ? "1" : "0");
    QPointer<WebViewController> page = pushPage(false);
    QSignalSpy loaded(page.data(), &WebViewController::didFinishNavigation);
    QVERIFY(page->webView());
    QVERIFY(loaded.count() > 0 || loaded.wait(15000));

    // The engine's processes descend from the host in one row and from this program in the other,
    // so the search starts at a different process.
    const qint64 owner = inHost ? WebHostProcess::current()->processId() : QCoreApplication::applicationPid();
    QList<qint64> renderers;
    // The assignment inside the condition keeps the list that ended the wait; the renderer may
    // take a moment to show up in /proc.
    QVERIFY(QTest::qWaitFor([&] { return !(renderers = descendants(owner, "--type=renderer")).isEmpty(); }, 5000));
    // SIGKILL cannot be caught, so the renderer dies without any orderly shutdown, as in a real
    // crash.
    for (qint64 pid : renderers)
        ::kill(pid_t(pid), SIGKILL);

    QTRY_VERIFY_WITH_TIMEOUT(page->findChild<QLabel *>(QStringLiteral("failedLabel")) &&
                                 page->findChild<QLabel *>(QStringLiteral("failedLabel"))->isVisible(),
                             10000);
    QCOMPARE(page->findChild<QLabel *>(QStringLiteral("failedLabel"))->text(), QStringLiteral("页面加载失败"));
    if (inHost) {
        // The host window makes way for the failure.
        QVERIFY(!hosted(page)->hostWindow() || !XDisplay::place(hosted(page)->hostWindow()).viewable);
    }

    // Back still works, and the next page loads.
    QVERIFY(m_window->goBack());
    // The failed page must be destroyed before the next is pushed, so the load below is that of a
    // new page.
    QVERIFY(watchUntil([&] { return !page; }));
    QPointer<WebViewController> next = pushPage(false);
    QSignalSpy finished(next, &WebViewController::didFinishNavigation);
    QVERIFY(finished.wait(15000));
    QCOMPARE(finished.first().first().toBool(), true);
    // The title comes from the reply set in init; reading it by script proves that a working
    // renderer is behind the new page.
    QCOMPARE(runScript(next, QStringLiteral("document.title")).toString(), QStringLiteral("页面"));
}

int main(int argc, char *argv[])
{
    return XDisplay::runTest<TestWebWindow>(argc, argv);
}

#include "tst_web_window.moc"
