/*
 * Drives the introduction pages with mouse clicks against fake account and data services. init()
 * clears the activation state and the stored UID and sets the default replies, but each test calls
 * open() itself, because the pages start the activation on their own once shown. The tests follow
 * two things side by side: what the pages show or record in the navigator, and how far the shared
 * ActivationService has come.
 */
#include "core/ActivationService.h"
#include "core/UserDefaults.h"
#include "core/ui/JKBaseNavgationController.h"
#include "plan/onboarding/IDFView.h"
#include "plan/onboarding/IDFViewController.h"
#include "plan/onboarding/OnboardingPicture.h"
#include "platform/ui/ScreenMetrics.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Window.h"
#include "tests/support/ScreenTestEnv.h"

#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QTest>

class TestIntro final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void pagesShowTheTable();
    void buttonsPageForwardThenOpenQuestionnaire();
    void activationOutlivesThePages();

private:
    void open();
    IDFViewController *page() const { return m_page; }

    ScreenTestEnv env;
    // Watched rather than owned: a QPointer turns null by itself if the page is deleted together
    // with its window.
    QPointer<IDFViewController> m_page;
};

void TestIntro::initTestCase()
{
    QVERIFY(env.start());
}

void TestIntro::cleanupTestCase()
{
    ActivationService::shared().reset();
    env.stop();
}

void TestIntro::init()
{
    // The service is one shared object and the UID lives in the stored defaults, so both carry
    // over between tests. A UID left by an earlier test would still be there when the next one
    // looks for it.
    ActivationService::shared().reset();
    UserDefaults::standardUserDefaults().removeObjectForKey("UID");
    env.clearServices();
    // These replies let the whole chain succeed: the activation returns a uid, then the two
    // requests to the data service are answered.
    env.account().setReply("GET", "/launch/on_activate",
                           FakeReply::envelope(200, "ok", QJsonObject{{"uid", "anon-1"}}));
    env.data().setReply("GET", "/api/sw/service", FakeReply::envelope(200, "ok", QJsonObject{}));
    env.data().setReply("GET", "/api/sw/GetVersionStat", FakeReply::envelope(200, "ok", QJsonObject{}));
    env.recordNavigation();
}

void TestIntro::cleanup()
{
    env.window.reset();
    env.navigator.reset();
    // The pages start the activation, which fetches the switches when it ends.
    QVERIFY(waitForNetworkIdle());
}

// Kept out of init() so that a test can replace a reply first, as activationOutlivesThePages()
// does with its 503.
void TestIntro::open()
{
    env.freshWindow();
    m_page = new IDFViewController;
    env.window->setRootViewController(new JKBaseNavgationController(m_page));
    env.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(env.window.get()));
}

void TestIntro::pagesShowTheTable()
{
    open();
    const QList<IDFView *> views = page()->pageViews();
    QCOMPARE(views.size(), 4);
    const QStringList images = {"IDF", "IDF-2", "IDF-3", "IDF-4"};
    const QStringList titles = {"什么是轻断食", "无需大量运动，不节食", "健康有效", "对初学者更友好"};
    // The pages lie side by side, one screen width each. With a width of 375, page 2 starts at x =
    // 750 and the content is 1500 wide.
    const int w = ScreenMetrics::width();
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(views[i]->imageView->imageName(), images[i]);
        QCOMPARE(views[i]->titleLabel->text(), titles[i]);
        // QLabel's default format guesses whether a text is markup; plain text shows it exactly as
        // written.
        QCOMPARE(views[i]->titleLabel->textFormat(), Qt::PlainText);
        QCOMPARE(views[i]->tag(), i);
        QCOMPARE(views[i]->geometry(), QRect(w * i, 0, w, ScreenMetrics::height()));
        QVERIFY(!views[i]->BUTTON->accessibleName().isEmpty());
    }
    QCOMPARE(views[0]->subLable->text(),
             "轻断食是一种科学证明的减肥和改善健康的方法。\n在特定时间段内进食，在其余时间段禁止进食");
    QCOMPARE(views[3]->subLable->text(), "科学证明的断食计划，\n能帮助初学者快速断食减肥的方法");
    QCOMPARE(page()->scroll->contentSize(), QSize(4 * w, ScreenMetrics::height()));
    QVERIFY(page()->scroll->isPagingEnabled());
    QCOMPARE(page()->scroll->palette().color(QPalette::Window), QColor("#000000"));
    QVERIFY(page()->vhb_prefersNavigationBarHidden());
}

void TestIntro::buttonsPageForwardThenOpenQuestionnaire()
{
    open();
    const int w = ScreenMetrics::width();
    const QList<IDFView *> views = page()->pageViews();
    // Only the first three buttons scroll: button 1 leads to offset 2 * w. The check polls because
    // scrolling may take time, and the empty call list shows that no page change was asked for
    // early.
    for (int i = 0; i < 3; ++i) {
        QTest::mouseClick(views[i]->BUTTON, Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(page()->scroll->contentOffset(), QPoint(w * (i + 1), 0), 2000);
        QVERIFY(env.navigator->calls.isEmpty());
    }
    // The last page opens the questionnaire at once, whether or not the activation has ended.
    QTest::mouseClick(views[3]->BUTTON, Qt::LeftButton);
    // This comparison does not wait, so the call must be recorded by the time the click returns,
    // and exactly once.
    QCOMPARE(env.navigator->calls, QStringList{"goleadVc"});
}

void TestIntro::activationOutlivesThePages()
{
    // Must come before open(), which sets off the request. The empty 503 makes the first attempt
    // fail.
    env.account().setReply("GET", "/launch/on_activate", FakeReply::raw("", "text/plain", 503));
    open();
    QVERIFY(env.account().waitForRequests(1));
    // The request having arrived is not enough: a retry is pending only after the failed reply has
    // been handled, hence the polling.
    QTRY_VERIFY_WITH_TIMEOUT(ActivationService::shared().isRetryPending(), 5000);
    QCOMPARE(env.account().lastRequest().path, QByteArray("/launch/on_activate"));

    // The pages go (the questionnaire replaced the root); the retries go on.
    QTest::mouseClick(page()->pageViews()[3]->BUTTON, Qt::LeftButton);
    env.window.reset();
    QVERIFY(ActivationService::shared().isRetryPending());

    env.account().setReply("GET", "/launch/on_activate",
                           FakeReply::envelope(200, "ok", QJsonObject{{"uid", "anon-2"}}));
    // Called directly so that the test need not wait until the pending retry is due.
    ActivationService::shared().retry();
    QTRY_COMPARE_WITH_TIMEOUT(ActivationService::storedUid(), QStringLiteral("anon-2"), 5000);
    QTRY_COMPARE_WITH_TIMEOUT(env.data().count("/api/sw/GetVersionStat"), 1, 5000);
    QCOMPARE(env.data().count("/api/sw/service"), 1);
    // Two account requests: the failed one and the retry. The data requests were counted once
    // each, so the failed attempt fetched nothing.
    QCOMPARE(env.account().requestCount(), 2);
}

// The Q_OBJECT class is defined in this source file, so its moc output has to be included below;
// without it the program does not link.
QTEST_MAIN(TestIntro)
#include "tst_intro.moc"
