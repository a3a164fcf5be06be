/*
 * Feeds addresses and push events into the app delegate and checks what comes out at the far end.
 * A login answer goes in through the local socket or straight through handleIncomingUrl(), and
 * comes out as a notification that observers set up once for all cases collect in two lists. Those
 * lists are emptied before each case, so their sizes count that case alone. Push calls are read
 * back from the record the shared push client keeps of its calls.
 */
#include "AppTestSupport.h"

#include "app/AppDelegate.h"
#include "core/NotificationCenter.h"
#include "platform/services/PushClient.h"
#include "platform/services/UrlEntryServer.h"
#include "platform/services/WeChatClient.h"

#include <QLocalSocket>
#include <QTest>

// Incoming URLs, the messenger's login answer and the push entries of the delegate.
class TestUrlEntry final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        setUpShellScreens();
        pointServicesAtAClosedPort();
        // The identifier given here is the scheme of the login addresses used below, and the link
        // is the start of the universal one, so this has to be done before any address is
        // delivered.
        WeChatClient::shared().registerApp(QStringLiteral("wx7c1a83e6d09f2b15"),
                                           QStringLiteral("https://link.nomvara.example/app/"));
        NotificationCenter::defaultCenter().addObserver(this, KNotificationWXLOGIN_AUTHORIZED,
                                                        [this](const QVariant &o) { authorized << o; });
        NotificationCenter::defaultCenter().addObserver(this, KNotificationWXLOGIN_USERCANCELLED,
                                                        [this](const QVariant &o) { cancelled << o; });
    }

    void init()
    {
        authorized.clear();
        cancelled.clear();
    }

    void urlsFromAnotherProgramReachTheLoginPages()
    {
        AppDelegate delegate;
        delegate.didFinishLaunchingWithOptions({});
        UrlEntryServer server;
        QVERIFY(server.listen());
        // Connected before the client writes, as a signal sent with nothing connected would be
        // lost.
        connect(&server, &UrlEntryServer::urlReceived, &delegate, &AppDelegate::handleIncomingUrl);

        // What "nomvara <url>" does from a second program.
        QLocalSocket socket;
        socket.connectToServer(UrlEntryServer::socketName());
        QVERIFY(socket.waitForConnected(2000));
        // The socket stays open after this line, so the address has to be taken at the line break
        // and not when the sender closes.
        socket.write("wx7c1a83e6d09f2b15://oauth?code=AUTH-1&state=123\n");
        // Server and client share this thread, so the address can arrive only while the event loop
        // runs, which this wait sees to.
        QTRY_COMPARE_WITH_TIMEOUT(authorized.size(), 1, 2000);
        QCOMPARE(authorized.first().toMap().value("code").toString(), QStringLiteral("AUTH-1"));
        QCOMPARE(authorized.first().toMap().value("state").toString(), QStringLiteral("123"));
        QVERIFY(cancelled.isEmpty());
    }

    // A code counts as authorised, and both error codes, -2 and -4, end up as cancelled. Addresses
    // that are no login answer post neither notification.
    void deliveredUrls_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<int>("authorizedCount");
        QTest::addColumn<int>("cancelledCount");
        QTest::newRow("authorised") << "wx7c1a83e6d09f2b15://oauth?code=C&state=123" << 1 << 0;
        QTest::newRow("user cancelled") << "wx7c1a83e6d09f2b15://oauth?errCode=-2&state=123" << 0 << 1;
        QTest::newRow("denied") << "wx7c1a83e6d09f2b15://oauth?errCode=-4" << 0 << 1;
        QTest::newRow("keyboard scheme") << "customKeybord://anything" << 0 << 0;
        // The registered link followed by the identifier and the same path and query has to work
        // just like the identifier used as a scheme.
        QTest::newRow("universal link") << "https://link.nomvara.example/app/wx7c1a83e6d09f2b15/oauth?code=U&state=123"
                                        << 1 << 0;
        QTest::newRow("unrelated") << "mailto:someone@example.com" << 0 << 0;
    }

    void deliveredUrls()
    {
        QFETCH(QString, url);
        QFETCH(int, authorizedCount);
        QFETCH(int, cancelledCount);
        AppDelegate delegate;
        delegate.didFinishLaunchingWithOptions({});
        // The counts are compared right after this call, with no wait, so the notification has to
        // be posted before it returns.
        delegate.handleIncomingUrl(QUrl(url));
        QCOMPARE(authorized.size(), authorizedCount);
        QCOMPARE(cancelled.size(), cancelledCount);
        // first() must not be called on an empty list, so the look at the posted object is limited
        // to rows that expect a cancellation.
        if (cancelledCount)
            QVERIFY(!cancelled.first().isValid()); // posted without object
    }

    void keyboardSchemeIsAcceptedAndIgnored()
    {
        // The delegate has not been launched here, so it has no window. The login address is then
        // accepted, but its code is not passed on to the login pages.
        AppDelegate delegate;
        QVERIFY(delegate.openURL(QUrl("customKeybord://x"), QString(), QVariant()));
        // No window yet: accepted too.
        QVERIFY(delegate.openURL(QUrl("wx7c1a83e6d09f2b15://oauth?code=C"), QString(), QVariant()));
        QVERIFY(authorized.isEmpty());
    }

    void keyboardSchemeWithAWindow_data()
    {
        // QUrl turns the scheme into lower case, so both rows reach the delegate as customkeybord;
        // a comparison with the mixed-case spelling would match neither.
        QTest::addColumn<QString>("url");
        QTest::newRow("as registered") << "customKeybord://x";
        QTest::newRow("upper case") << "CUSTOMKEYBORD://x";
    }

    void keyboardSchemeWithAWindow()
    {
        QFETCH(QString, url);
        AppDelegate delegate;
        delegate.didFinishLaunchingWithOptions({});
        QVERIFY(delegate.window());
        // With a window, only the keyboard scheme is accepted without the messenger client; anything
        // the client does not know is refused.
        QVERIFY(delegate.openURL(QUrl(url), QString(), QVariant()));
        QVERIFY(!delegate.openURL(QUrl("otherapp://x"), QString(), QVariant()));
        QVERIFY(authorized.isEmpty());
        QVERIFY(cancelled.isEmpty());
    }

    void pushEntries()
    {
        PushClient &push = PushClient::shared();
        // The push client is shared by the whole process, so its record is emptied first to make
        // the counts below start from zero.
        push.clear();
        AppDelegate delegate;
        delegate.didFinishLaunchingWithOptions({});
        delegate.setPushWith({});
        QCOMPARE(push.lastArguments("registerForRemoteNotification").value(0).toInt(), 39);
        // Tracking refused: set up with the empty identifier once the answer has arrived.
        QTRY_COMPARE_WITH_TIMEOUT(push.count("setupWithOption"), 1, 2000);
        const QVariantList setup = push.lastArguments("setupWithOption");
        QCOMPARE(setup.value(2).toString(), QStringLiteral("App Store"));
        QCOMPARE(setup.value(3).toBool(), true);
        QCOMPARE(setup.value(4).toString(), QString());

        // -1 shows that the handler ran: had it not been called, the value would be unchanged and
        // the comparison would fail.
        int options = -1;
        delegate.willPresentNotification({{"k", "v"}}, true, [&](int o) { options = o; });
        QCOMPARE(options, AppDelegate::kPresentationAlert);
        QCOMPARE(push.count("handleRemoteNotification"), 1);
        delegate.willPresentNotification({}, false, [&](int o) { options = o; });
        QCOMPARE(push.count("handleRemoteNotification"), 1); // a local trigger is not handed over
        bool completed = false;
        // The completion handler has to be called even for an empty payload, and before the method
        // returns, because the flag is read at once.
        delegate.didReceiveNotificationResponse({}, true, [&] { completed = true; });
        QVERIFY(completed);
        delegate.didRegisterForRemoteNotificationsWithDeviceToken("token");
        QCOMPARE(push.lastArguments("registerDeviceToken").value(0).toByteArray(), QByteArray("token"));
    }

private:
    QList<QVariant> authorized;
    QList<QVariant> cancelled;
};

QTEST_MAIN(TestUrlEntry)
#include "tst_url_entry.moc"
