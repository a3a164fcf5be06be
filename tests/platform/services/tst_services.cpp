#include "tests/support/FakeAdClient.h"
#include "tests/support/RecordingAdDelegate.h"

#include "core/NotificationCenter.h"
#include "core/ui/AdManager.h"
#include "platform/services/AdMediationStandIn.h"
#include "platform/services/HealthStoreStandIn.h"
#include "platform/services/KeyboardManager.h"
#include "platform/services/OneTapStandIn.h"
#include "platform/services/SplashAdStandInView.h"
#include "platform/services/TrackingStandIn.h"
#include "platform/services/UrlEntryServer.h"
#include "platform/services/WeChatStandIn.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QLocalSocket>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

// The stand-ins for what the phone gives, and the process-wide notifier.
class TestServices final : public QObject
{
    Q_OBJECT

private slots:
    // An unset variable and a malformed UUID must end like a refusal, with status 2 and the zero
    // identifier. The authorized row passes its UUID in lower case and expects it back in upper
    // case.
    void trackingAnswersLater_data()
    {
        QTest::addColumn<QString>("env");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("identifier");
        const QString zero = QStringLiteral("00000000-0000-0000-0000-000000000000");
        QTest::newRow("unset") << QString() << 2 << zero;
        QTest::newRow("denied") << "denied" << 2 << zero;
        QTest::newRow("authorized") << "authorized:3f2504e0-4f89-11d3-9a0c-0305e82c3301" << 3
                                    << "3F2504E0-4F89-11D3-9A0C-0305E82C3301";
        QTest::newRow("bad uuid") << "authorized:not-a-uuid" << 2 << zero;
    }

    void trackingAnswersLater()
    {
        QFETCH(QString, env);
        QFETCH(int, status);
        QFETCH(QString, identifier);
        qputenv("NOMVARA_TRACKING", env.toUtf8());
        TrackingStandIn tracking;
        // None of the rows expects -1, so it can stand for no answer yet.
        int answered = -1;
        QObject context;
        tracking.requestTrackingAuthorization(&context, [&](int s) { answered = s; });
        QCOMPARE(answered, -1); // never inside the call
        QTRY_COMPARE_WITH_TIMEOUT(answered, status, 1000);
        QCOMPARE(tracking.advertisingIdentifier(), identifier);
        qunsetenv("NOMVARA_TRACKING");
    }

    void trackingAnswerDroppedWhenContextGone()
    {
        TrackingStandIn tracking;
        bool called = false;
        {
            // The context dies at the closing brace, before any event is processed, so an answer
            // still on its way has lost its receiver.
            QObject context;
            tracking.requestTrackingAuthorization(&context, [&](int) { called = true; });
        }
        // Two turns, so that an answer which the first turn merely queues would still show up in
        // the second.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        QVERIFY(!called);
    }

    void defaultSplashFailsOnNextTurn()
    {
        // Braces are needed here: with round brackets, QJsonObject() would be read as a parameter
        // type and the line would declare a function.
        AdMediationStandIn standIn{QJsonObject()};
        AdManager manager(&standIn);
        RecordingAdDelegate delegate;
        QList<bool> results;
        // An empty script means failure. Both routes have to report it: the block gets false, and
        // the delegate gets a single didFailToLoadAD.
        manager.loadSplashADWithResultBlock([&](bool ok, MediationAd *, QWidget *) { results << ok; }, &delegate);
        QVERIFY(results.isEmpty());
        QTRY_COMPARE_WITH_TIMEOUT(results, QList<bool>{false}, 1000);
        QCOMPARE(delegate.calls, QStringList{"didFailToLoadAD"});
    }

    void scriptedSplashShowsCountsDownAndCloses()
    {
        const QJsonObject script =
            QJsonDocument::fromJson(R"({"load":"success","countdownSeconds":2,"zoomOut":{"width":100,"height":150}})")
                .object();
        AdMediationStandIn standIn(script);
        AdManager manager(&standIn);
        RecordingAdDelegate delegate;
        QWidget window;
        window.resize(375, 667);
        // The handle comes back at once, but the ad can be shown only after the block reports
        // success. The same handle later finds the splash view.
        MediationAd *ad = manager.loadSplashADWithResultBlock(
            [&](bool ok, MediationAd *loaded, QWidget *) {
                if (ok)
                    manager.showSplashAD(loaded, &window);
            },
            &delegate);
        QTRY_VERIFY_WITH_TIMEOUT(delegate.calls.contains("adViewDidShow"), 1000);
        auto *view = qobject_cast<SplashAdStandInView *>(standIn.splashView(ad));
        QVERIFY(view);
        QCOMPARE(view->geometry(), window.rect());
        QVERIFY(view->findChild<QPushButton *>()->text().contains(QStringLiteral("跳过")));
        // The countdown is stepped by hand, so the test need not wait for real seconds. With
        // countdownSeconds at 2, the first tick leaves 1 and the second reaches 0, which reports
        // the zero and then the close. The view must still exist after closing, since the third
        // tick is called on it.
        view->tick();
        view->tick();
        view->tick(); // past zero: nothing more
        QCOMPARE(delegate.calls,
                 (QStringList{"didFinishLoadingAD", "adViewDidShow", "splashAdCountdownToZero", "adViewDidClose"}));
        // The zoomed-out view appears because the script has a zoomOut entry, and it takes its 100
        // by 150 size from there.
        QVERIFY(manager.zoomOutView());
        QCOMPARE(manager.zoomOutView()->size(), QSize(100, 150));
    }

    void scriptedSkipCloses()
    {
        AdMediationStandIn standIn(QJsonDocument::fromJson(R"({"load":"success"})").object());
        AdManager manager(&standIn);
        RecordingAdDelegate delegate;
        QWidget window;
        MediationAd *ad = manager.loadSplashADWithResultBlock(
            [&](bool ok, MediationAd *loaded, QWidget *) {
                if (ok)
                    manager.showSplashAD(loaded, &window);
            },
            &delegate);
        // The splash view is null until the block has run and shown the ad.
        QTRY_VERIFY_WITH_TIMEOUT(standIn.splashView(ad), 1000);
        // click() runs the connected slots before it returns, so the close can be checked on the
        // next line. The count then makes sure that skipping closes the ad once and not twice.
        standIn.splashView(ad)->findChild<QPushButton *>()->click();
        QCOMPARE(delegate.calls.last(), QStringLiteral("adViewDidClose"));
        QCOMPARE(delegate.calls.count("adViewDidClose"), 1);
    }

    void oneTapIsUnavailableByDefault()
    {
        OneTapStandIn client{QJsonObject()};
        QList<QVariantMap> results;
        // No window and empty callbacks are accepted here, since without a script no page is
        // built.
        client.getLoginToken(3.0, nullptr, {}, {}, {}, [&](const QVariantMap &r) { results << r; });
        QVERIFY(results.isEmpty());
        QTRY_COMPARE_WITH_TIMEOUT(results.size(), 1, 1000);
        const QString code = results.first().value("resultCode").toString();
        QCOMPARE(code, QString::fromLatin1(OneTapStandIn::kUnavailable));
        // The default answer must not be mistaken for progress: in the scripted test below, 600001
        // comes with the page and 600000 with the token.
        QVERIFY(code != "600000" && code != "600001" && !code.startsWith("7000"));
        QVERIFY(!client.loginPage());
    }

    void oneTapScriptPlaysItsResults()
    {
        OneTapStandIn client(
            QJsonDocument::fromJson(R"({"page":true,"token":"T-1","results":[{"afterMs":0,"resultCode":"600001"}]})")
                .object());
        QWidget window;
        window.resize(375, 667);
        QWidget *custom = nullptr;
        QList<QVariantMap> results;
        client.getLoginToken(
            3.0, &window, {}, [&](QWidget *content) { custom = content; }, {},
            [&](const QVariantMap &r) { results << r; });
        // The page exists as soon as the call returns, and the customising callback has already
        // received that same widget. Only the results come later.
        QVERIFY(client.loginPage());
        QCOMPARE(custom, client.loginPage());
        QTRY_COMPARE_WITH_TIMEOUT(results.size(), 1, 1000);
        QCOMPARE(results.first().value("resultCode").toString(), QStringLiteral("600001"));
        // The page's login button gives the token.
        for (QPushButton *b : client.loginPage()->findChildren<QPushButton *>())
            if (b->text() == QStringLiteral("手机一键登录"))
                b->click();
        // The scripted entry gave the first result and the click adds the second, delivered before
        // click() returns.
        QCOMPARE(results.size(), 2);
        QCOMPARE(results.last().value("resultCode").toString(), QStringLiteral("600000"));
        QCOMPARE(results.last().value("token").toString(), QStringLiteral("T-1"));
    }

    void healthSamplesSkipBadEntries()
    {
        // Of the five entries the first and the last survive. The second has an unreadable start,
        // the third ends before it starts, and the fourth has text for a count. The last one gives
        // userEntered as the number 1, which must count as true, while the first leaves it out and
        // must read as false.
        const QByteArray json = R"([{"start":"2024-03-01T08:00:00","end":"2024-03-01T08:30:00","count":1200},
                                    {"start":"garbage","end":"2024-03-01T08:30:00","count":5},
                                    {"start":"2024-03-01T09:00:00","end":"2024-03-01T08:00:00","count":5},
                                    {"start":"2024-03-01T10:00:00","end":"2024-03-01T10:05:00","count":"x"},
                                    {"start":"2024-03-01T11:00:00","end":"2024-03-01T11:05:00","count":300,"userEntered":1}])";
        const QList<HealthSample> samples = HealthStoreStandIn::samplesFromJson(json);
        QCOMPARE(samples.size(), 2);
        QCOMPARE(samples.first().quantity, 1200.0);
        QVERIFY(!samples.first().userEntered);
        QVERIFY(samples.last().userEntered);
        // Text that is not JSON gives an empty list and no error.
        QVERIFY(HealthStoreStandIn::samplesFromJson("not json").isEmpty());
    }

    void weChatUrls_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("handled");
        QTest::addColumn<int>("errCode");
        QTest::addColumn<QString>("code");
        // A cancelled login is still a handled URL and carries its negative errCode to the
        // responder. A foreign scheme or a host that holds no login answer is left unhandled, and
        // then the last two columns are not compared.
        QTest::newRow("authorised") << "wx7c1a83e6d09f2b15://oauth?code=C0DE&state=123" << true << 0 << "C0DE";
        QTest::newRow("cancelled") << "wx7c1a83e6d09f2b15://oauth?errCode=-2&state=123" << true << -2 << "";
        QTest::newRow("other app") << "wxffff://oauth?code=C0DE" << false << 0 << "";
        QTest::newRow("no answer") << "wx7c1a83e6d09f2b15://pay?x=1" << false << 0 << "";
    }

    void weChatUrls()
    {
        QFETCH(QString, url);
        QFETCH(bool, handled);
        QFETCH(int, errCode);
        QFETCH(QString, code);
        struct Responder : WeChatResponder
        {
            QList<WXResponse> got;
            void onResp(const WXResponse &r) override { got << r; }
        } responder;
        WeChatStandIn client;
        // Registration comes first, because a URL is accepted only when its scheme is the
        // registered id.
        client.registerApp(QStringLiteral("wx7c1a83e6d09f2b15"), QStringLiteral("https://link.example/app/"));
        QVERIFY(!client.isWXAppInstalled());
        QCOMPARE(client.handleOpenURL(QUrl(url), &responder), handled);
        // The return value and the responder must agree: one response for a handled URL, none
        // otherwise, and it is delivered inside the call.
        QCOMPARE(responder.got.size(), handled ? 1 : 0);
        if (handled) {
            QCOMPARE(responder.got.first().type, WXResponse::Auth);
            QCOMPARE(responder.got.first().errCode, errCode);
            QCOMPARE(responder.got.first().code, code);
        }
    }

    void notificationsReachLiveObserversOnly()
    {
        auto &center = NotificationCenter::defaultCenter();
        QList<QVariant> got;
        auto observer = std::make_unique<QObject>();
        // The centre outlives this test and the block refers to a local list, so the observer must
        // be gone from the centre by the end.
        center.addObserver(observer.get(), KNotificationWXLOGIN_AUTHORIZED, [&](const QVariant &o) { got << o; });
        // A different name, which must not reach the observer.
        center.postNotificationName(KNotificationWXLOGIN_USERCANCELLED);
        center.postNotificationName(KNotificationWXLOGIN_AUTHORIZED, QVariantMap{{"code", "abc"}});
        QCOMPARE(got.size(), 1);
        QCOMPARE(got.first().toMap().value("code").toString(), QStringLiteral("abc"));
        center.removeObserver(observer.get());
        center.postNotificationName(KNotificationWXLOGIN_AUTHORIZED);
        QCOMPARE(got.size(), 1);
        center.addObserver(observer.get(), KNotificationWXLOGIN_AUTHORIZED, [&](const QVariant &o) { got << o; });
        // Destroyed without removeObserver. The centre has to notice this by itself, or the next
        // post would run a block whose observer is gone.
        observer.reset();
        center.postNotificationName(KNotificationWXLOGIN_AUTHORIZED);
        QCOMPARE(got.size(), 1);
    }

    void urlEntryReachesTheRunningInstance()
    {
        UrlEntryServer server;
        QVERIFY(server.listen());
        UrlEntryServer second;
        QVERIFY(!second.listen()); // one instance per user and folder
        // Connected before anything is written, so the signal cannot be missed.
        QSignalSpy spy(&server, &UrlEntryServer::urlReceived);

        // A second client in this process, written the way the second program writes.
        QLocalSocket socket;
        socket.connectToServer(UrlEntryServer::socketName());
        QVERIFY(socket.waitForConnected(1000));
        // The newline ends the message. The percent-encoded character checks that an escaped URL
        // gets through.
        socket.write("wx7c1a83e6d09f2b15://oauth?code=%E4%B8%AD&state=123\n");
        QVERIFY(spy.wait(2000));
        QCOMPARE(spy.first().first().toUrl().scheme(), QStringLiteral("wx7c1a83e6d09f2b15"));
        // The reply may already have arrived while the spy was running the event loop.
        // waitForReadyRead reports only new data and would then time out, so the buffer is looked
        // at first.
        QVERIFY(socket.bytesAvailable() > 0 || socket.waitForReadyRead(2000));
        QCOMPARE(socket.readLine(), QByteArray("ok\n"));
    }

    void urlEntryRefusesOversizedInput()
    {
        UrlEntryServer server;
        // The server of the previous test has been destroyed by now, and its name must be free
        // again for this to succeed.
        QVERIFY(server.listen());
        QSignalSpy spy(&server, &UrlEntryServer::urlReceived);
        QLocalSocket socket;
        socket.connectToServer(UrlEntryServer::socketName());
        QVERIFY(socket.waitForConnected(1000));
        // Over the limit and without a newline, so the server cannot wait for the end of the line.
        // It has to drop the connection and emit no URL.
        socket.write(QByteArray(UrlEntryServer::kMaxUrlBytes + 100, 'a'));
        socket.flush();
        QTRY_VERIFY_WITH_TIMEOUT(socket.state() == QLocalSocket::UnconnectedState, 2000);
        QCOMPARE(spy.size(), 0);
    }

    void outsideClickEndsEditing()
    {
        KeyboardManager::shared().setEnable(true);
        KeyboardManager::shared().setShouldResignOnTouchOutside(true);
        QWidget window;
        auto *edit = new QLineEdit(&window);
        auto *other = new QWidget(&window);
        edit->setGeometry(0, 0, 100, 30);
        // The two widgets do not overlap: the edit ends at y 30 and the other begins at y 50, so
        // each click lands on one of them only.
        other->setGeometry(0, 50, 100, 100);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Keyboard focus goes only to a widget in an active window, so exposure and activation
        // come before the focus check.
        window.activateWindow();
        edit->setFocus();
        QTRY_VERIFY_WITH_TIMEOUT(edit->hasFocus(), 1000);
        QTest::mouseClick(edit, Qt::LeftButton);
        QVERIFY(edit->hasFocus());
        // A plain QWidget takes no focus on a click, so Qt alone would leave the edit focused.
        // Losing focus here is the manager's doing.
        QTest::mouseClick(other, Qt::LeftButton);
        QVERIFY(!edit->hasFocus());
    }
};

QTEST_MAIN(TestServices)
#include "tst_services.moc"
