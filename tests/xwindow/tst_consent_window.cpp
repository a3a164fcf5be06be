// The consent sheet of a first start in a real X window, with animations on: a double click on an
// agreement link opens the agreement once.
#include "XDisplay.h"
#include "app/AppDelegate.h"
#include "app/StartViewAlert.h"
#include "app/StartViewController.h"
#include "core/ActivationService.h"
#include "core/UserDefaults.h"
#include "core/ui/WebViewController.h"
#include "fakes/SampleState.h"
#include "platform/ui/Animation.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "tests/support/ScreenTestEnv.h"
#include "tests/support/Taps.h"

#include <QApplication>
#include <QLabel>
#include <QTest>

#include <cstdio>

// Starts the real application as if nobody had ever used it and drives the consent sheet through
// window events. initTestCase sets up the fake services and the sample state and turns animations
// on; the test then launches an AppDelegate, finds the link by moving the mouse over the label,
// double clicks it and counts the web pages on the navigation stack. The services must be running
// before the launch, and env stays alive until cleanupTestCase stops it.
class TestConsentWindow final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase() { env.stop(); }
    void doubleClickOnAgreementLinkPushesOnePage();

private:
    ScreenTestEnv env;
    SampleState state;
};

void TestConsentWindow::initTestCase()
{
    if (!XDisplay::available())
        QFAIL("these tests need an X server (the xcb platform)");
    qputenv("NOMVARA_WEB_HOST", "1");
    QVERIFY(env.start());
    env.window.reset(); // the application shows its own
    QVERIFY(env.services.loadSampleRoutes());
    state.install(env.services);
    Animation::setEnabled(true);
}

void TestConsentWindow::doubleClickOnAgreementLinkPushesOnePage()
{
    // Stored defaults and the activation state are emptied before the AppDelegate exists, because
    // the launch has to find nothing saved for the consent sheet to come up.
    UserDefaults::standardUserDefaults().replaceAll({});
    ActivationService::shared().reset();
    AppDelegate app;
    QVERIFY(app.didFinishLaunchingWithOptions({}));
    auto start = [&app] {
        NavigationController *navigation = app.window()->visibleNavigationController();
        return navigation ? qobject_cast<StartViewController *>(navigation->topViewController()) : nullptr;
    };
    QTRY_VERIFY_WITH_TIMEOUT(start() && start()->alert() && start()->alert()->isVisible(), 10000);
    QVERIFY(QTest::qWaitForWindowExposed(app.window()));
    NavigationController *navigation = app.window()->visibleNavigationController();
    QLabel *text = start()->alert()->redl;
    QVERIFY(text);

    // Where 《服务协议》 is: the label names the link under the pointer.
    QString hovered;
    connect(text, &QLabel::linkHovered, this, [&hovered](const QString &link) { hovered = link; });
    QPoint link;
    // Probes the label on a 4 pixel grid until the hovered link is "0". The point taken lies one
    // step further right than the first hit, away from the link's left edge: a hit at x = 42 gives
    // 46.
    for (int y = 2; y < text->height() && link.isNull(); y += 4) {
        for (int x = 2; x < text->width() && link.isNull(); x += 4) {
            QTest::mouseMove(text, QPoint(x, y));
            if (hovered == QLatin1String("0"))
                link = QPoint(x + 4, y);
        }
    }
    QVERIFY2(!link.isNull(), "no 《服务协议》 link on the consent sheet");

    // Two clicks 40 ms apart, as a double click comes: the event loop runs between them.
    QVERIFY(doubleTapWindowAt(text->window(), text->mapTo(text->window(), link)));

    // The count waits for the slide to end and for one more round of events, so that a page pushed
    // late by the second click would be counted too.
    QTRY_VERIFY_WITH_TIMEOUT(!navigation->isTransitioning(), 5000);
    QCoreApplication::processEvents();
    int pages = 0;
    for (ViewController *page : navigation->viewControllers())
        pages += qobject_cast<WebViewController *>(page) ? 1 : 0;
    QCOMPARE(pages, 1);
    QVERIFY(qobject_cast<WebViewController *>(navigation->topViewController()));
}

int main(int argc, char *argv[])
{
    return XDisplay::runTest<TestConsentWindow>(argc, argv);
}

#include "tst_consent_window.moc"
