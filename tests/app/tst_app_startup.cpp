/*
 * Runs the app shell from launch to its first root screen, with local fake services, a fake
 * advertisement client and placeholder screens standing in for the real ones. A test creates an
 * AppDelegate, steers it by clicking the consent sheet and firing advertisement events, then
 * checks the root controller, the requests the fakes received, the stored defaults and the log of
 * opened screens. The fakes, that log and the defaults outlive a single test, so init() resets
 * them before the delegate is launched and cleanup() destroys the delegate afterwards. Most
 * replies arrive through the event loop, which is why many checks poll with a timeout.
 */
#include "AppTestSupport.h"
#include "tests/support/FakeAdClient.h"
#include "tests/support/FakeTracking.h"

#include "app/AppDelegate.h"
#include "app/LaunchFailureView.h"
#include "app/StartViewAlert.h"
#include "app/StartViewController.h"
#include "app/TabbarViewController.h"
#include "core/UserDefaults.h"
#include "core/UserIdentity.h"
#include "core/ui/AdManager.h"
#include "fakes/FakeService.h"
#include "platform/services/TrackingAuthorization.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "tests/support/Taps.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

// Start-up of new and returning users against the fake services: consent, splash hand-off, the
// launch step and the root it picks.
class TestAppStartup final : public QObject
{
    Q_OBJECT

private slots:
    // The advertisement client and the exit handler both point into this test object, so
    // cleanupTestCase() has to take them back before the object goes. The handler records the exit
    // code, which lets a refusal be checked while the test program keeps running.
    void initTestCase()
    {
        setUpShellScreens();
        AdMediationClient::setShared(&ads);
        StartViewController::setExitHandler([this](int code) { exitCodes << code; });
    }

    void cleanupTestCase()
    {
        services.reset();
        AdMediationClient::setShared(nullptr);
        StartViewController::setExitHandler({});
    }

    // Qt Test calls this before every test function and every data row, so the replies set here
    // are defaults that a test may override before it launches the delegate.
    void init()
    {
        // One pair of fakes for the whole program: starting and stopping them is slow.
        if (!services) {
            services = std::make_unique<FakeServices>();
            QVERIFY(services->start());
        }
        // Repeated for each test because some tests point NOMVARA_DATA_URL at a closed port, and a
        // failed check returns before they put the working address back.
        services->installEnvironment();
        services->data().clearRoutes();
        services->account().clearRoutes();
        services->data().clearRequests();
        services->account().clearRequests();
        services->data().setReply("GET", "/api/sw/GetVersionStat",
                                  FakeReply::envelope(200, "ok", QJsonObject{{"state", 1}}));
        // The field types differ on purpose of the checks in returningUserReachesTheTabs(): a
        // number, a null and two texts, all read back as strings from the defaults.
        services->data().setReply("GET", "/api/sw/service",
                                  FakeReply::envelope(200, "ok",
                                                      QJsonObject{{"xiansuo_login", "1"},
                                                                  {"service", 400123},
                                                                  {"online_service", QJsonValue::Null},
                                                                  {"service_info", "客服"}}));
        // Code 200 is enough for the launch step to pick the tabs, so tests that say nothing about
        // the plan end there once the step runs.
        services->data().setReply("GET", "/api/home/findPlanEntity", FakeReply::envelope(200));
        // Without stored values there is no UID and no ISFIRST, so a test begins as a new user
        // unless it sets them itself before launching.
        UserDefaults::standardUserDefaults().replaceAll({});
        // The log is a function-local static that lives as long as the program; entries left by an
        // earlier test would spoil the counts.
        OpenedScreens::log().clear();
        ads.created.clear();
        exitCodes.clear();
    }

    void cleanup()
    {
        // The delegate goes first, so whatever it hands to deleteLater() is already queued when
        // the next line delivers the deletions. They are requested by event type because
        // processEvents() does not carry them out, and leftovers would otherwise reach into the
        // next test.
        delegate.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Walks the whole path of a user without UID: consent sheet, both agreement pages and back,
    // agreement, splash, introduction. The steps build on each other, so their order matters.
    void newUserSeesConsentThenIntroduction()
    {
        start();
        StartViewController *startScreen = startScreenOf(delegate->window());
        QVERIFY(startScreen);
        QTRY_VERIFY_WITH_TIMEOUT(startScreen->alert(), 2000);
        QVERIFY(services->data().waitForRequests(1));
        QVERIFY(paths(services->data()).contains("/api/sw/GetVersionStat"));
        QVERIFY(!paths(services->data()).contains("/api/sw/service")); // no switches without UID

        // The three lines of the sheet.
        QCOMPARE(StartViewAlert::consentLines().size(), 3);
        QVERIFY(startScreen->alert()->redl->text().contains(QStringLiteral("《隐私条款》")));

        // Each link, as the label marks it up, pushes its own page over the start screen; back
        // shows the sheet again.
        NavigationController *nav = startScreen->navigationController();
        // Looks through the anchors in the label's markup for one with the given visible text and
        // emits linkActivated with its href, as a click on it would. For an anchor with href "0"
        // around 《服务协议》, capture 2 is the text compared and capture 1, "0", is what gets emitted.
        // Returns false when no anchor matches, which fails the calling QVERIFY.
        const auto follow = [&](const QString &linkText) {
            static const QRegularExpression anchor(QStringLiteral("<a href=\"([^\"]*)\"[^>]*>([^<]*)</a>"));
            for (auto it = anchor.globalMatch(startScreen->alert()->redl->text()); it.hasNext();) {
                const QRegularExpressionMatch m = it.next();
                if (m.captured(2) == linkText) {
                    emit startScreen->alert()->redl->linkActivated(m.captured(1));
                    return true;
                }
            }
            return false;
        };
        QVERIFY(follow(QStringLiteral("《服务协议》")));
        // The start screen stays at the bottom with the page on top, which makes 2. Animations are
        // off in this suite, so the count can be read straight after the link is followed.
        QCOMPARE(nav->count(), 2);
        // The page title differs from the link text: 《服务协议》 opens 用户协议 and 《隐私条款》 opens 隐私政策.
        // Checking title and address together shows that the two links are not swapped.
        QCOMPARE(OpenedScreens::lastArgs("WebViewController").value("titleStr").toString(), QStringLiteral("用户协议"));
        QVERIFY(OpenedScreens::lastArgs("WebViewController")
                    .value("url")
                    .toString()
                    .endsWith(QStringLiteral("/web/#/p/88d7dee5c882d0b79e04fee757ffcdb0")));
        nav->popViewControllerAnimated(false);
        QCOMPARE(nav->topViewController(), startScreen);
        QVERIFY(startScreen->alert());
        QVERIFY(follow(QStringLiteral("《隐私条款》")));
        QCOMPARE(nav->count(), 2);
        QCOMPARE(OpenedScreens::lastArgs("WebViewController").value("titleStr").toString(), QStringLiteral("隐私政策"));
        QVERIFY(OpenedScreens::lastArgs("WebViewController")
                    .value("url")
                    .toString()
                    .endsWith(QStringLiteral("/web/#/p/3f516ef82a89fa0320b6873ed501489e")));
        nav->popViewControllerAnimated(false);

        // Agree: the sheet goes, the splash loads once tracking has answered.
        startScreen->alert()->agreeButton()->click();
        QVERIFY(!startScreen->alert());
        // The sheet is gone as soon as the click returns, but the splash waits for the tracking
        // answer, so its creation is polled for.
        QTRY_COMPARE_WITH_TIMEOUT(ads.created.size(), 1, 2000);
        MediationAd *ad = ads.lastAd();
        QVERIFY(ad->hasFallback);
        QCOMPARE(ad->fallback.slotID, QStringLiteral("847509213"));

        // Every outcome moves on, but only the first counts.
        ads.fire(ad, MediationEvent::Loaded);
        QCOMPARE(ads.shows.size(), 1);
        // The countdown is the outcome that moves on. Closed and Clicked arrive after it, and the
        // count of 1 below shows that neither opens a second introduction.
        ads.fire(ad, MediationEvent::CountdownToZero);
        ads.fire(ad, MediationEvent::Closed);
        ads.fire(ad, MediationEvent::Clicked);
        QCOMPARE(OpenedScreens::count("IDFViewController"), 1);
        // The introduction takes the start screen's place, without animation.
        QCOMPARE(nav->count(), 1);
        QVERIFY(!nav->isTransitioning());
        // A user without UID goes from the splash to the introduction without the launch step, so
        // no plan is asked for.
        QVERIFY(!paths(services->data()).contains("/api/home/findPlanEntity"));
        // A new user's shown splash is not reported.
        QVERIFY(!paths(services->account()).contains("/total/advert"));
    }

    // Needs a shown window and real pointer positions, unlike the test above that emits the link
    // signal directly, because the two taps have to travel through the window to the label.
    void doubleTapOnAnAgreementLinkOpensOnePage()
    {
        start();
        StartViewController *startScreen = startScreenOf(delegate->window());
        QVERIFY(startScreen);
        QTRY_VERIFY_WITH_TIMEOUT(startScreen->alert(), 2000);
        QWidget *window = delegate->window();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QLabel *text = startScreen->alert()->redl;
        // Where 《服务协议》 is: the point over which the label reports hovering its first link.
        QString hovered;
        const QMetaObject::Connection watch =
            connect(text, &QLabel::linkHovered, text, [&hovered](const QString &link) { hovered = link; });
        QPoint link(-1, -1);
        // Probes the label on a 4-pixel grid starting at (2, 2) with button-less mouse moves,
        // until the label reports href "0" as hovered. Both loops also test link.x(), so the first
        // hit ends the whole search; it stays at -1 when nothing was found.
        for (int y = 2; y < text->height() && link.x() < 0; y += 4) {
            for (int x = 2; x < text->width() && link.x() < 0; x += 4) {
                QMouseEvent move(QEvent::MouseMove, QPointF(x, y), text->mapToGlobal(QPointF(x, y)), Qt::NoButton,
                                 Qt::NoButton, Qt::NoModifier);
                QCoreApplication::sendEvent(text, &move);
                if (hovered == QStringLiteral("0"))
                    link = QPoint(x, y);
            }
        }
        // The handler writes to a local variable, and the taps below may move the pointer over
        // links again, so it is removed once the point is known.
        disconnect(watch);
        QVERIFY(link.x() >= 0);

        ScopedAnimations animations;
        NavigationController *nav = startScreen->navigationController();
        QVERIFY(doubleTapWindowAt(window, text->mapTo(window, link)));
        // Counted after the transition has ended, so that a page pushed by the second tap would
        // show: one page over the start screen makes 2, a duplicate would make 3.
        QTRY_VERIFY(!nav->isTransitioning());
        QCOMPARE(OpenedScreens::count("WebViewController"), 1);
        QCOMPARE(nav->count(), 2);
    }

    void trackingAnswerDecidesTheIdentifier_data()
    {
        QTest::addColumn<QString>("tracking");
        QTest::addColumn<QString>("isFirst");
        QTest::addColumn<QString>("idfa");
        // The answer carries the identifier in lower case and the app is expected to store it in
        // upper case.
        QTest::newRow("authorised") << "authorized:3f2504e0-4f89-11d3-9a0c-0305e82c3301"
                                    << ""
                                    << "3F2504E0-4F89-11D3-9A0C-0305E82C3301";
        QTest::newRow("refused") << "denied"
                                 << ""
                                 << "";
        QTest::newRow("after logout, refused") << "denied"
                                               << "1"
                                               << "";
    }

    // Checks what ends up under IDFA for a given tracking answer. Reading a key that holds nothing
    // gives an empty string, so the refused rows hold whether the key is missing or empty.
    void trackingAnswerDecidesTheIdentifier()
    {
        QFETCH(QString, tracking);
        QFETCH(QString, isFirst);
        QFETCH(QString, idfa);
        // Set before the launch, because tracking is already asked about while the start screen
        // loads.
        qputenv("NOMVARA_TRACKING", tracking.toUtf8());
        // An empty column means that the key is left out altogether, as on a first run, not that
        // an empty string is stored.
        if (!isFirst.isEmpty())
            UserDefaults::standardUserDefaults().setObject(isFirst, "ISFIRST");
        // The splash is loaded whatever the answer.
        QVERIFY(startAndAgree());
        // The splash can be created while the identifier step still has events queued; they are
        // delivered before the result is read.
        QCoreApplication::processEvents();
        QCOMPARE(UserDefaults::standardUserDefaults().stringForKey("IDFA"), idfa);
        qunsetenv("NOMVARA_TRACKING");
    }

    void identifierStepSkippedAfterLogout_data()
    {
        QTest::addColumn<QString>("isFirst");
        QTest::addColumn<int>("questions");
        // At load, on agreeing (the launch question and its answer's follow-up), and once more in
        // the identifier step unless ISFIRST is "1".
        QTest::newRow("first run") << "" << 4;
        // "0" counts like a missing value. Both rows add up to 1 at load, 2 on agreeing and 1 in
        // the identifier step, 4 in all; with "1" the last one drops out and 3 remain.
        QTest::newRow("ISFIRST 0") << "0" << 4;
        QTest::newRow("after logout") << "1" << 3;
    }

    void identifierStepSkippedAfterLogout()
    {
        QFETCH(QString, isFirst);
        QFETCH(int, questions);
        // A local object shared with the app through a plain pointer, so it has to stay installed
        // for as long as the delegate may ask it something.
        FakeTracking tracking(TrackingAuthorization::Authorized);
        TrackingAuthorization::setShared(&tracking);
        if (!isFirst.isEmpty())
            UserDefaults::standardUserDefaults().setObject(isFirst, "ISFIRST");
        // The splash is loaded either way.
        QVERIFY(startAndAgree());
        QCoreApplication::processEvents();
        QCOMPARE(tracking.requests, questions);
        // Destroyed here and not left to cleanup(), so that the delegate is gone before the fake
        // is uninstalled and goes out of scope.
        delegate.reset();
        TrackingAuthorization::setShared(nullptr);
    }

    // The recorded list must be exactly one 0: the handler ran once, with the code for a normal
    // exit. No advertisement may have been requested by then.
    void refusingEndsTheProcess()
    {
        start();
        StartViewController *startScreen = startScreenOf(delegate->window());
        QTRY_VERIFY_WITH_TIMEOUT(startScreen->alert(), 2000);
        startScreen->alert()->refuseButton()->click();
        QCOMPARE(exitCodes, QList<int>{0});
        QVERIFY(ads.created.isEmpty());
    }

    void returningUserReachesTheTabs()
    {
        // Stored before the launch, since a known UID is what makes the start screen skip the
        // sheet and ask for the switches as well as the version state, two requests in all.
        UserIdentity::setUid("u-42");
        start();
        StartViewController *startScreen = startScreenOf(delegate->window());
        QTRY_COMPARE_WITH_TIMEOUT(ads.created.size(), 1, 2000);
        QVERIFY(!startScreen->alert());
        QVERIFY(services->data().waitForRequests(2));
        // A request having arrived says nothing about its reply having been handled, so the stored
        // values are polled for. The checks after these two read once, relying on the replies
        // being in by then.
        QTRY_COMPARE_WITH_TIMEOUT(UserDefaults::standardUserDefaults().stringForKey("PAYSW"), QStringLiteral("1"),
                                  2000);
        QTRY_COMPARE_WITH_TIMEOUT(UserDefaults::standardUserDefaults().stringForKey("AUDITSTATE"), QStringLiteral("1"),
                                  2000);
        QCOMPARE(UserDefaults::standardUserDefaults().stringForKey("service"), QStringLiteral("400123"));
        QCOMPARE(UserDefaults::standardUserDefaults().stringForKey("service_info"), QStringLiteral("客服"));
        // The null in the reply must come back as an empty string, not as some text for null, just
        // as the number 400123 above comes back as its digits.
        QCOMPARE(UserDefaults::standardUserDefaults().stringForKey("online_service"), QString());
        // The fake reply has no such field, yet the key is expected to exist: a missing field
        // still leaves an entry in the defaults.
        QVERIFY(UserDefaults::standardUserDefaults().hasObjectForKey("online_service_info"));

        // A shown splash is reported for a known user.
        MediationAd *ad = ads.lastAd();
        ads.fire(ad, MediationEvent::Loaded);
        // Becoming visible is what triggers the report to the account service; the slot it names
        // is the one that the new-user test finds as the advertisement's fallback.
        ads.fire(ad, MediationEvent::WillBecomeVisible);
        QVERIFY(services->account().waitForRequests(1));
        const FakeRequest report = services->account().lastRequest();
        QCOMPARE(report.path, QByteArray("/total/advert"));
        QCOMPARE(report.query().value("app_position"), QStringLiteral("启动-开屏"));
        QCOMPARE(report.query().value("position_id"), QStringLiteral("1"));
        QCOMPARE(report.query().value("ad_id"), QStringLiteral("847509213"));

        ads.fire(ad, MediationEvent::Closed);
        QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<TabbarViewController *>(delegate->window()->rootViewController()), 3000);
        // Picked by path and not as the last request, because the data service gets several
        // requests during a launch.
        const FakeRequest plan = requestTo(services->data(), "/api/home/findPlanEntity");
        QCOMPARE(plan.method, QByteArray("GET"));
        QCOMPARE(plan.header("uid"), QByteArray("u-42"));
        QVERIFY(plan.hasHeader("version"));
        QVERIFY(plan.hasHeader("CustomOnlyKey"));
        ads.fire(ad, MediationEvent::CountdownToZero); // later outcomes are ignored
        QCOMPARE(count(services->data(), "/api/home/findPlanEntity"), 1);
    }

    // The state is stored as text whatever its JSON type: "2" stays as it is, 0 becomes "0", null
    // becomes an empty string and an object becomes its compact JSON.
    void versionStateNeverCorrupted_data()
    {
        QTest::addColumn<QJsonValue>("state");
        QTest::addColumn<QString>("stored");
        QTest::newRow("text") << QJsonValue("2") << "2";
        QTest::newRow("number") << QJsonValue(0) << "0";
        QTest::newRow("null") << QJsonValue(QJsonValue::Null) << "";
        QTest::newRow("object") << QJsonValue(QJsonObject{{"a", 1}}) << "{\"a\":1}";
    }

    void versionStateNeverCorrupted()
    {
        QFETCH(QJsonValue, state);
        QFETCH(QString, stored);
        // A marker that none of the rows expects. Waiting until it is gone proves that the reply
        // was handled; without it the null row would match an empty default before any reply came.
        UserDefaults::standardUserDefaults().setObject("old", "AUDITSTATE");
        services->data().setReply("GET", "/api/sw/GetVersionStat",
                                  FakeReply::envelope(200, "ok", QJsonObject{{"state", state}}));
        start();
        QTRY_VERIFY_WITH_TIMEOUT(UserDefaults::standardUserDefaults().stringForKey("AUDITSTATE") != "old", 2000);
        QCOMPARE(UserDefaults::standardUserDefaults().stringForKey("AUDITSTATE"), stored);
    }

    // No advertisement event is fired at all, so the load limit is the one thing that can take
    // this returning user on to the launch step.
    void splashThatNeverAnswersStillMovesOn()
    {
        UserIdentity::setUid("u-1");
        start();
        QTRY_COMPARE_WITH_TIMEOUT(ads.created.size(), 1, 2000);
        QVERIFY(!paths(services->data()).contains("/api/home/findPlanEntity"));
        // The load limit runs on its own: a one-shot timer of the manager due within 5.5 s. It is
        // brought forward here instead of waited for.
        QTimer *limit = nullptr;
        // The timer is recognised by its state and interval, so it must remain a single-shot child
        // of the manager that uses kSplashLoadLimitMs.
        for (QTimer *timer : AdManager::manager().findChildren<QTimer *>()) {
            if (timer->isActive() && timer->isSingleShot() && timer->interval() == AdManager::kSplashLoadLimitMs)
                limit = timer;
        }
        QVERIFY2(limit, "no load limit running");
        // Restarts the running timer with a zero interval, so it fires on the next pass of the
        // event loop through its normal connection.
        limit->start(0);
        QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<TabbarViewController *>(delegate->window()->rootViewController()), 3000);
        QCOMPARE(count(services->data(), "/api/home/findPlanEntity"), 1);
    }

    // Loading and showing are not outcomes, hence the count of 0 before the limit. The limit is
    // reported by a direct call, so nothing is waited for, and a user without UID then lands on
    // the introduction.
    void shownSplashThatNeverClosesStillMovesOn()
    {
        QVERIFY(startAndAgree());
        MediationAd *ad = ads.lastAd();
        ads.fire(ad, MediationEvent::Loaded);
        ads.fire(ad, MediationEvent::WillBecomeVisible);
        QCOMPARE(OpenedScreens::count("IDFViewController"), 0);
        AdManager::manager().splashShowLimitReached(ad);
        QCOMPARE(OpenedScreens::count("IDFViewController"), 1);
    }

    // Code 200 leads to the tabs as a number or as text. Other codes, a missing code and valid
    // JSON that is no object lead to the plan list. The bodies are raw so that they can break the
    // usual envelope.
    void launchStepPicksTheRoot_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("tabs");
        QTest::newRow("200") << QByteArray(R"({"code":200,"message":"ok","data":{}})") << true;
        QTest::newRow("text 200") << QByteArray(R"({"code":"200","message":"ok","data":{}})") << true;
        QTest::newRow("no plan") << QByteArray(R"({"code":201,"message":"无计划"})") << false;
        QTest::newRow("code missing") << QByteArray(R"({"message":"?"})") << false;
        QTest::newRow("not an object") << QByteArray("[1,2]") << false;
    }

    // Calls reloadWind() right after the launch and so tests the launch step without consent or
    // splash. An answered request picks a root even when its body is unusable; the retry view is
    // for requests that get no answer.
    void launchStepPicksTheRoot()
    {
        QFETCH(QByteArray, body);
        QFETCH(bool, tabs);
        services->data().setReply("GET", "/api/home/findPlanEntity", FakeReply::raw(body));
        delegate = std::make_unique<AppDelegate>();
        QVERIFY(delegate->didFinishLaunchingWithOptions({{"from", "test"}}));
        QCOMPARE(delegate->saveOptions().value("from").toString(), QStringLiteral("test"));
        delegate->reloadWind();
        if (tabs) {
            QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<TabbarViewController *>(delegate->window()->rootViewController()),
                                     3000);
        } else {
            QTRY_COMPARE_WITH_TIMEOUT(OpenedScreens::count("NomvaraViewController"), 1, 3000);
            // The launch step opens the plan list with type "0", whereas switchersReplaceTheRoot()
            // passes its own value through.
            QCOMPARE(OpenedScreens::lastArgs("NomvaraViewController").value("type").toString(), QStringLiteral("0"));
            auto *nav = qobject_cast<NavigationController *>(delegate->window()->rootViewController());
            QVERIFY(nav);
            QCOMPARE(nav->topViewController()->objectName(), QStringLiteral("NomvaraViewController"));
        }
    }

    void launchReplyGoesToTheHomeTab()
    {
        // The launch step's reply is the running plan: the home tab is made with it, so its clock
        // counts from the first paint. Tabs opened later start without one.
        const QJsonObject plan{{"title", "16:8 轻断食"}, {"type", "1"}, {"current_duration", 3600}};
        services->data().setReply("GET", "/api/home/findPlanEntity", FakeReply::envelope(200, "ok", plan));
        delegate = std::make_unique<AppDelegate>();
        QVERIFY(delegate->didFinishLaunchingWithOptions({}));
        delegate->reloadWind();
        QTRY_COMPARE_WITH_TIMEOUT(OpenedScreens::count("HomeViewController"), 1, 3000);
        // Compares the whole object, so title, type and the 3600 of current_duration must arrive
        // unchanged.
        QCOMPARE(OpenedScreens::lastArgs("HomeViewController").value("plan").toJsonObject(), plan);

        // Builds a second set of tabs, which raises the count from 1 to 2. The plan belongs to the
        // launch reply alone and must not be handed over again.
        delegate->gohome();
        QCOMPARE(OpenedScreens::count("HomeViewController"), 2);
        QVERIFY(!OpenedScreens::lastArgs("HomeViewController").contains("plan"));
    }

    void launchStepTransportFailureOffersRetry()
    {
        UserIdentity::setUid("u-9");
        start();
        StartViewController *startScreen = startScreenOf(delegate->window());
        QTRY_COMPARE_WITH_TIMEOUT(ads.created.size(), 1, 2000);
        // Nothing listens on port 1: the request fails in transport.
        const QByteArray working = qgetenv("NOMVARA_DATA_URL");
        // Changed after the splash was created and before it fails, so the start screen's requests
        // are sent to the working service and the launch step is the one to fail. This works
        // because the address is looked up again for later requests.
        qputenv("NOMVARA_DATA_URL", "http://127.0.0.1:1");
        ads.fire(ads.lastAd(), MediationEvent::LoadFailed);
        QTRY_VERIFY_WITH_TIMEOUT(startScreen->launchFailureView(), 5000);
        // The failure view lies over the start screen, which must still be the same object under
        // the same root, since the retry starts from there.
        QCOMPARE(delegate->window()->rootViewController()->findChild<StartViewController *>(), startScreen);
        auto *failure = qobject_cast<LaunchFailureView *>(startScreen->launchFailureView());
        QCOMPARE(failure->retryButton()->title(), QStringLiteral("重试"));
        QVERIFY(failure->findChild<QLabel *>()->text() == QStringLiteral("网络连接失败"));

        // Restored before the click, because the retry sends its request at once to the address
        // then in force.
        qputenv("NOMVARA_DATA_URL", working);
        failure->retryButton()->click();
        QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<TabbarViewController *>(delegate->window()->rootViewController()), 3000);
    }

    // The same failure with no start screen to carry the view: it has to appear somewhere under
    // the window while the onboarding page remains the root.
    void launchStepFailureAtTheEndOfOnboarding()
    {
        delegate = std::make_unique<AppDelegate>();
        delegate->didFinishLaunchingWithOptions({});
        delegate->goleadResultVC();
        QPointer<ViewController> root = delegate->window()->rootViewController();
        const QByteArray working = qgetenv("NOMVARA_DATA_URL");
        qputenv("NOMVARA_DATA_URL", "http://127.0.0.1:1");
        delegate->reloadWind();
        LaunchFailureView *failure = nullptr;
        // The condition assigns as well as tests, so after the wait failure points to the view
        // that was found.
        QTRY_VERIFY_WITH_TIMEOUT((failure = delegate->window()->findChild<LaunchFailureView *>()), 5000);
        QCOMPARE(delegate->window()->rootViewController(), root.data()); // the last onboarding page stays
        qputenv("NOMVARA_DATA_URL", working);
        failure->retryButton()->click();
        QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<TabbarViewController *>(delegate->window()->rootViewController()), 3000);
        // A view that waits for its deferred deletion can still be found as a child, so deletions
        // are delivered before the search.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!delegate->window()->findChild<LaunchFailureView *>());
    }

    void switchersReplaceTheRoot()
    {
        delegate = std::make_unique<AppDelegate>();
        delegate->didFinishLaunchingWithOptions({});
        // Screens reach the switchers through the shared navigator, which must be this delegate
        // once it has launched.
        QCOMPARE(AppNavigator::shared(), delegate.get());
        const QList<QPair<std::function<void()>, QString>> cases = {
            {[this] { delegate->goleadVc(); }, "LeadTheProblemViewController"},
            {[this] { delegate->goIDF(); }, "IDFViewController"},
            {[this] { delegate->goleadResultVC(); }, "leadResultsViewController"},
            {[this] { delegate->goplaneListViewandType("1"); }, "NomvaraViewController"},
        };
        for (const auto &[go, name] : cases) {
            // A QPointer turns null when its object is deleted. It is taken before the switch, and
            // the check after the deferred deletions then tells whether the old root is really
            // gone and not merely hidden.
            QPointer<ViewController> old = delegate->window()->rootViewController();
            go();
            auto *nav = qobject_cast<NavigationController *>(delegate->window()->rootViewController());
            QVERIFY(nav);
            QCOMPARE(nav->count(), 1);
            QCOMPARE(nav->rootViewController()->objectName(), name);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QVERIFY(!old); // the old root and its stacks are dropped
        }
        QCOMPARE(OpenedScreens::lastArgs("NomvaraViewController").value("type").toString(), QStringLiteral("1"));
        delegate->gohome();
        QVERIFY(qobject_cast<TabbarViewController *>(delegate->window()->rootViewController()));
        delegate->gofirst();
        QVERIFY(startScreenOf(delegate->window()));
    }

    // Once consent and splash are done, no way back leads to the start screen (only the logo, with
    // nothing to move on to).
    void backFromIntroductionStaysOnIt_data()
    {
        // The names are compared as text in the test, where the last branch takes whatever is not
        // matched earlier; a new row needs a branch of its own there or it runs as an edge drag.
        QTest::addColumn<QString>("way");
        QTest::newRow("escape") << QStringLiteral("escape");
        QTest::newRow("alt+left") << QStringLiteral("alt+left");
        QTest::newRow("mouse back button") << QStringLiteral("mouse back button");
        QTest::newRow("edge drag") << QStringLiteral("edge drag");
    }
    void backFromIntroductionStaysOnIt()
    {
        QFETCH(QString, way);
        QVERIFY(startAndAgree());
        // The countdown moves on even though no Loaded event came before it.
        ads.fire(ads.lastAd(), MediationEvent::CountdownToZero);
        Window *window = delegate->window();
        auto *nav = qobject_cast<NavigationController *>(window->rootViewController());
        QVERIFY(nav);
        QTRY_VERIFY(nav->topViewController() && !qobject_cast<StartViewController *>(nav->topViewController()));
        // Guarded, so that a screen popped and deleted by the gesture reads as null below and does
        // not leave a dangling pointer.
        QPointer<ViewController> intro = nav->topViewController();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        if (way == QLatin1String("escape")) {
            QTest::keyClick(window, Qt::Key_Escape);
        } else if (way == QLatin1String("alt+left")) {
            QTest::keyClick(window, Qt::Key_Left, Qt::AltModifier);
        } else if (way == QLatin1String("mouse back button")) {
            QTest::mouseClick(intro, Qt::BackButton, {}, intro->rect().center());
        } else {
            // Sent to the native window so that the drag takes the same route as real input. It
            // starts 5 pixels from the left edge and moves through x = 20, 60, 100 and so on to
            // 260 while y changes by 5 in all, which makes it clearly horizontal.
            QWindow *handle = window->windowHandle();
            QTest::mousePress(handle, Qt::LeftButton, {}, QPoint(5, 300));
            for (int x = 20; x <= 260; x += 40)
                QTest::mouseMove(handle, QPoint(x, 305));
            QTest::mouseRelease(handle, Qt::LeftButton, {}, QPoint(260, 305));
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!nav->isTransitioning());
        QVERIFY2(intro, "the introduction was popped");
        QCOMPARE(nav->topViewController(), intro.data());
        QVERIFY(!startScreenOf(window));
        // Searches the whole window and not just the bottom of the stack, so a start screen kept
        // alive elsewhere would be found too.
        QVERIFY(!window->findChild<StartViewController *>());
    }

private:
    // A failed QVERIFY in here leaves this helper alone and not the calling test, so callers go on
    // to check the start screen or wait for a result themselves.
    void start()
    {
        delegate = std::make_unique<AppDelegate>();
        QVERIFY(delegate->didFinishLaunchingWithOptions({}));
    }

    // Starts the app, agrees on the consent sheet and waits until the splash advertisement is made.
    bool startAndAgree()
    {
        // Failures come back as false so that the caller's QVERIFY ends the test. The final wait
        // for exactly one advertisement counts on init() having emptied the list.
        start();
        StartViewController *startScreen = startScreenOf(delegate->window());
        if (!startScreen || !QTest::qWaitFor([&] { return startScreen->alert() != nullptr; }, 2000))
            return false;
        startScreen->alert()->agreeButton()->click();
        return QTest::qWaitFor([this] { return ads.created.size() == 1; }, 2000);
    }

    // Looks at the bottom of the stack, so the start screen is found even under a pushed page.
    // Gives null for a missing window, for a root that is no navigation stack, such as the tabs,
    // and for any other bottom screen.
    static StartViewController *startScreenOf(Window *window)
    {
        auto *nav = window ? qobject_cast<NavigationController *>(window->rootViewController()) : nullptr;
        return nav ? qobject_cast<StartViewController *>(nav->rootViewController()) : nullptr;
    }

    static QList<QByteArray> paths(const FakeService &service)
    {
        QList<QByteArray> result;
        for (const FakeRequest &r : service.requests())
            result << r.path;
        return result;
    }

    static int count(const FakeService &service, const QByteArray &path) { return int(paths(service).count(path)); }

    // Returns the first request with that path, or an empty one when there is none; the caller's
    // check of the method then fails.
    static FakeRequest requestTo(const FakeService &service, const QByteArray &path)
    {
        for (const FakeRequest &r : service.requests())
            if (r.path == path)
                return r;
        return {};
    }

    FakeAdClient ads;
    std::unique_ptr<FakeServices> services;
    // Declared after the fakes so that it is destroyed before them, as members go in reverse
    // order.
    std::unique_ptr<AppDelegate> delegate;
    QList<int> exitCodes;
};

// The class is declared with Q_OBJECT in a source file, so the generated .moc has to be included
// below for it to link.
QTEST_MAIN(TestAppStartup)
#include "tst_app_startup.moc"
