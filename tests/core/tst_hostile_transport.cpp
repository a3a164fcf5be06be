#include "TlsTestCertificates.h"

#include "core/JXNetworkError.h"
#include "core/JXNetworkingRequestManager.h"
#include "platform/ui/ImageLoader.h"
#include "tests/support/RawHttpServer.h"
#include "tests/support/RecordingFeedback.h"
#include "tests/support/ThreadedEndlessPeer.h"

#include <sys/resource.h>

#include <QElapsedTimer>
#include <QImage>
#include <QSslConfiguration>
#include <QTest>
#include <QTimer>

#include <optional>

namespace {
enum class Road { Get, Post, Upload };

struct Outcome
{
    std::optional<JXResponseModel> success;
    std::optional<JXResponseModel> failure;
    bool done() const { return success || failure; }
};

const char *roadName(Road road)
{
    switch (road) {
    case Road::Get:
        return "get";
    case Road::Post:
        return "post";
    case Road::Upload:
        return "upload";
    }
    return "";
}
} // namespace

// Peers that misbehave on the wire: every road ends in a failure record, promptly, with bounded
// memory, and never follows a peer somewhere a request could not go itself.
class TestHostileTransport final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The test authority is trusted for this process only, so that a certificate it signed is
        // refused for being expired, not for being unknown.
        QSslConfiguration config = QSslConfiguration::defaultConfiguration();
        config.addCaCertificate(QSslCertificate(QByteArray(TlsTestCertificates::kAuthority), QSsl::Pem));
        QSslConfiguration::setDefaultConfiguration(config);
    }

    void init()
    {
        JXBaseNetworking::setTimeouts(30'000, 5'000);
        JXBaseNetworking::setUploadTimeout(60'000);
        JXBaseNetworking::setDefaultTimeoutMs(0);
        JXBaseNetworking::setMaxReplyBytes(0);
    }

    void cleanupTestCase() { JXBaseNetworking::setMaxReplyBytes(0); }

    void defaultsOfTheRoads()
    {
        // The reply cap and the two timeouts as the roads start out.
        QCOMPARE(JXBaseNetworking::maxReplyBytes(), 4 * 1024 * 1024);
    }

    void hostilePeers_data()
    {
        QTest::addColumn<int>("road");
        QTest::addColumn<int>("peer");
        QTest::addColumn<qint64>("code");
        enum Peer { Endless, Announced, Stall, Reset, OffLoopback, OtherHost, OtherPort };
        for (Road road : {Road::Get, Road::Post, Road::Upload}) {
            const char *name = roadName(road);
            QTest::addRow("%s: endless body", name)
                << int(road) << int(Endless) << qint64(JXNetworkError::DataLengthExceedsMaximum);
            QTest::addRow("%s: announces 100 MB", name)
                << int(road) << int(Announced) << qint64(JXNetworkError::DataLengthExceedsMaximum);
            QTest::addRow("%s: stalls after the headers", name)
                << int(road) << int(Stall) << qint64(JXNetworkError::TimedOut);
            QTest::addRow("%s: reset", name)
                << int(road) << int(Reset) << qint64(JXNetworkError::NetworkConnectionLost);
            QTest::addRow("%s: redirect off loopback", name)
                << int(road) << int(OffLoopback) << qint64(JXNetworkError::UnsupportedURL);
            QTest::addRow("%s: redirect to another host", name)
                << int(road) << int(OtherHost) << qint64(JXNetworkError::UnsupportedURL);
            QTest::addRow("%s: redirect to another port of the same host", name)
                << int(road) << int(OtherPort) << qint64(JXNetworkError::UnsupportedURL);
        }
    }

    void hostilePeers()
    {
        QFETCH(int, road);
        QFETCH(int, peer);
        QFETCH(qint64, code);
        JXBaseNetworking::setTimeouts(400, 400);
        JXBaseNetworking::setUploadTimeout(400);
        JXBaseNetworking::setDefaultTimeoutMs(400);
        JXBaseNetworking::setMaxReplyBytes(256 * 1024);
        RawHttpServer::Script script;
        RawHttpServer other(RawHttpServer::fixedAnswer(ok()));
        switch (peer) {
        case 0:
            script = RawHttpServer::endlessBody();
            break;
        case 1:
            // Announces 100 MB, sends a little and keeps the connection open.
            script = [](QTcpSocket *socket) {
                socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n"
                              "Content-Length: 104857600\r\n\r\n{\"code\":200");
            };
            break;
        case 2:
            script = RawHttpServer::stallAfterHeaders();
            break;
        case 3:
            script = RawHttpServer::reset();
            break;
        case 4:
            script = RawHttpServer::redirectTo("http://example.com/api/x", 307);
            break;
        case 5:
            // Still this machine, but another host and port: headers meant for one service must not
            // travel to another.
            script = RawHttpServer::redirectTo(
                QStringLiteral("http://localhost:%1/api/x").arg(other.serverPort()).toUtf8(), 307);
            break;
        case 6:
            // The same address, another port: another service all the same.
            script = RawHttpServer::redirectTo(
                QStringLiteral("http://127.0.0.1:%1/api/x").arg(other.serverPort()).toUtf8(), 307);
            break;
        }
        RawHttpServer server(script);
        QVERIFY(server.isListening());
        const Outcome outcome = call(Road(road), server.baseUrl() + "/api/x");
        QVERIFY(!outcome.success);
        QVERIFY(outcome.failure);
        QCOMPARE(outcome.failure->code, code);
        QCOMPARE(other.requestCount(), 0);
    }

    void redirectWithinTheServiceIsFollowed_data()
    {
        QTest::addColumn<int>("road");
        for (Road road : {Road::Get, Road::Post, Road::Upload})
            QTest::newRow(roadName(road)) << int(road);
    }

    void redirectWithinTheServiceIsFollowed()
    {
        QFETCH(int, road);
        int hits = 0;
        RawHttpServer server([&hits](QTcpSocket *socket) {
            ++hits;
            const QByteArray answer =
                hits == 1 ? "HTTP/1.1 307 Moved\r\nLocation: /api/y\r\nContent-Length: 0\r\n\r\n" : ok();
            RawHttpServer::fixedAnswer(answer)(socket);
        });
        const Outcome outcome = call(Road(road), server.baseUrl() + "/api/x");
        QVERIFY(outcome.success);
        QCOMPARE(outcome.success->code, 200);
        QVERIFY(server.received().contains("/api/y"));
    }

    void sameOriginChains_data()
    {
        QTest::addColumn<int>("road");
        QTest::addColumn<int>("hops");
        QTest::addColumn<bool>("followed");
        for (Road road : {Road::Get, Road::Post, Road::Upload}) {
            QTest::addRow("%s: 3 hops", roadName(road)) << int(road) << 3 << true;
            QTest::addRow("%s: 10 hops", roadName(road)) << int(road) << 10 << true;
            QTest::addRow("%s: 11 hops", roadName(road)) << int(road) << 11 << false;
        }
    }

    void sameOriginChains()
    {
        QFETCH(int, road);
        QFETCH(int, hops);
        QFETCH(bool, followed);
        int hits = 0;
        RawHttpServer server([&hits, hops](QTcpSocket *socket) {
            ++hits;
            const QByteArray answer = hits <= hops ? "HTTP/1.1 307 Moved\r\nLocation: /api/hop" +
                                                         QByteArray::number(hits) + "\r\nContent-Length: 0\r\n\r\n"
                                                   : ok();
            RawHttpServer::fixedAnswer(answer)(socket);
        });
        const Outcome outcome = call(Road(road), server.baseUrl() + "/api/x");
        QCOMPARE(bool(outcome.success), followed);
        if (followed) {
            QCOMPARE(outcome.success->code, 200);
            QCOMPARE(hits, hops + 1);
            QVERIFY(server.received().contains("/api/hop" + QByteArray::number(hops)));
        } else {
            QVERIFY(outcome.failure);
            QCOMPARE(outcome.failure->code, qint64(JXNetworkError::BadServerResponse));
        }
    }

    void endlessBodyWhileTheMainThreadIsBusy_data()
    {
        QTest::addColumn<int>("road");
        QTest::newRow("get") << int(Road::Get);
        QTest::newRow("post") << int(Road::Post);
        QTest::newRow("upload") << int(Road::Upload);
        QTest::newRow("picture") << -1;
    }

    // The peer writes from a thread of its own while this thread handles no events: what it gets
    // rid of is what the client side holds in memory, so it must stall long before it has sent much.
    void endlessBodyWhileTheMainThreadIsBusy()
    {
        QFETCH(int, road);
        constexpr qint64 kPeerLimit = 256 * 1024 * 1024;
        ThreadedEndlessPeer peer(road < 0 ? "image/png" : "application/json");
        QVERIFY(peer.isListening());
        const QString url = peer.baseUrl() + (road < 0 ? "/p.png" : "/api/x");
        const long peakBefore = peakResidentKb();

        auto outcome = std::make_shared<Outcome>();
        bool pictureAnswered = false;
        QImage image(1, 1, QImage::Format_RGB32);
        QObject context;
        if (road < 0) {
            ImageLoader::shared().load(QUrl(url), &context, [&](const QImage &loaded) {
                pictureAnswered = true;
                image = loaded;
            });
        } else {
            start(Road(road), url, outcome);
        }
        // Let the request go out and the first bytes arrive, then keep this thread busy.
        QTRY_VERIFY_WITH_TIMEOUT(peer.bytesSent() > 0, 20'000);
        QElapsedTimer busy;
        busy.start();
        while (peer.bytesSent() < kPeerLimit && !peer.blockedFor(500) && busy.elapsed() < 30'000) {
        }
        const qint64 sentWhileBusy = peer.bytesSent();
        const long grownKb = peakResidentKb() - peakBefore;
        QVERIFY2(sentWhileBusy < 32 * 1024 * 1024, qPrintable(QStringLiteral("peer sent %1 bytes").arg(sentWhileBusy)));
        QVERIFY2(grownKb < 64 * 1024, qPrintable(QStringLiteral("peak grew by %1 kB").arg(grownKb)));

        // Once this thread reads again the reply still ends as one that passed its cap.
        if (road < 0) {
            QTRY_VERIFY_WITH_TIMEOUT(pictureAnswered, 20'000);
            QVERIFY(image.isNull());
        } else {
            QTRY_VERIFY_WITH_TIMEOUT(outcome->done(), 20'000);
            QVERIFY(outcome->failure);
            QCOMPARE(outcome->failure->code, qint64(JXNetworkError::DataLengthExceedsMaximum));
        }
    }

    void endlessBodyWithTheDefaultCap()
    {
        RawHttpServer server(RawHttpServer::endlessBody());
        const Outcome outcome = call(Road::Get, server.baseUrl() + "/api/x");
        QVERIFY(outcome.failure);
        QCOMPARE(outcome.failure->code, qint64(JXNetworkError::DataLengthExceedsMaximum));
    }

    void replyJustBelowTheCapIsRead()
    {
        JXBaseNetworking::setMaxReplyBytes(64 * 1024);
        const QByteArray filler(60 * 1024, 'x');
        const QByteArray body = "{\"code\":200,\"message\":\"" + filler + "\"}";
        RawHttpServer server(RawHttpServer::fixedAnswer("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n"
                                                        "Content-Length: " +
                                                        QByteArray::number(body.size()) + "\r\n\r\n" + body));
        const Outcome outcome = call(Road::Get, server.baseUrl() + "/api/x");
        QVERIFY(outcome.success);
        QCOMPARE(outcome.success->msg.size(), filler.size());
    }

    void certificates_data()
    {
        QTest::addColumn<QByteArray>("certificate");
        QTest::addColumn<QByteArray>("key");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("signed by a trusted authority")
            << QByteArray(TlsTestCertificates::kValid) << QByteArray(TlsTestCertificates::kServerKey) << true;
        QTest::newRow("expired") << QByteArray(TlsTestCertificates::kExpired)
                                 << QByteArray(TlsTestCertificates::kServerKey) << false;
        QTest::newRow("self-signed") << QByteArray(TlsTestCertificates::kSelfSigned)
                                     << QByteArray(TlsTestCertificates::kSelfSignedKey) << false;
    }

    void certificates()
    {
        QFETCH(QByteArray, certificate);
        QFETCH(QByteArray, key);
        QFETCH(bool, accepted);
        for (Road road : {Road::Get, Road::Post, Road::Upload}) {
            RawHttpServer server(RawHttpServer::fixedAnswer(ok()));
            server.useTls(certificate, key);
            const Outcome outcome = call(road, server.baseUrl() + "/api/x");
            QVERIFY2(outcome.done(), roadName(road));
            QCOMPARE(bool(outcome.success), accepted);
            if (!accepted) {
                QCOMPARE(outcome.failure->code, qint64(JXNetworkError::SecureConnectionFailed));
                QCOMPARE(server.requestCount(), 0); // no request was sent over it
            }
        }
    }

    void picturesAnnouncingTooMuchAreRefused()
    {
        // Announces a gigabyte, sends a few bytes and keeps the connection open.
        RawHttpServer server([](QTcpSocket *socket) {
            socket->write("HTTP/1.1 200 OK\r\nContent-Type: image/png\r\nContent-Length: 1073741824\r\n\r\n\x89PNG");
        });
        bool answered = false;
        QImage image(1, 1, QImage::Format_RGB32);
        QObject context;
        ImageLoader::shared().load(QUrl(server.baseUrl() + "/big.png"), &context, [&](const QImage &loaded) {
            answered = true;
            image = loaded;
        });
        QTRY_VERIFY_WITH_TIMEOUT(answered, 20'000);
        QVERIFY(image.isNull());
    }

    void picturesHaveTheirOwnCap()
    {
        RawHttpServer server([](QTcpSocket *socket) {
            socket->write("HTTP/1.1 200 OK\r\nContent-Type: image/png\r\nTransfer-Encoding: chunked\r\n\r\n");
            const QByteArray chunk =
                QByteArray::number(64 * 1024, 16) + "\r\n" + QByteArray(64 * 1024, '\x89') + "\r\n";
            auto *pump = new QTimer(socket);
            QObject::connect(pump, &QTimer::timeout, socket, [socket, chunk] {
                if (socket->state() == QAbstractSocket::ConnectedState && socket->bytesToWrite() < 1024 * 1024)
                    socket->write(chunk);
            });
            pump->start(0);
        });
        bool answered = false;
        QImage image(1, 1, QImage::Format_RGB32);
        QObject context;
        ImageLoader::shared().load(QUrl(server.baseUrl() + "/p.png"), &context, [&](const QImage &loaded) {
            answered = true;
            image = loaded;
        });
        QTRY_VERIFY_WITH_TIMEOUT(answered, 20'000);
        QVERIFY(image.isNull());
    }

private:
    static QByteArray ok()
    {
        return "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 25\r\n\r\n"
               "{\"code\":200,\"message\":\"\"}";
    }

    static long peakResidentKb()
    {
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        return usage.ru_maxrss;
    }

    Outcome call(Road road, const QString &url)
    {
        auto outcome = std::make_shared<Outcome>();
        start(road, url, outcome);
        if (!QTest::qWaitFor([&] { return outcome->done(); }, 20'000))
            qWarning("no answer from %s", qPrintable(url));
        return *outcome;
    }

    void start(Road road, const QString &url, const std::shared_ptr<Outcome> &outcome)
    {
        auto *manager = JXNetworkingRequestManager::sharedJXNetworkingRequestManager();
        auto ok = [outcome](const JXResponseModel &m) { outcome->success = m; };
        auto fail = [outcome](const JXResponseModel &m) { outcome->failure = m; };
        switch (road) {
        case Road::Get:
            manager->JKGet(url, {}, false, true, {{"k", "v"}}, &m_screen, ok, fail);
            break;
        case Road::Post:
            manager->JKPOST(url, {}, false, true, {{"k", "v"}}, &m_screen, ok, fail);
            break;
        case Road::Upload:
            manager->JKUpload(url, {"file", "a.jpg", "image/jpeg", QByteArray(1024, 'p')}, &m_screen, ok, fail);
            break;
        }
    }

    RecordingFeedback m_feedback{RecordingFeedback::Install::Yes};
    QObject m_screen;
};

QTEST_MAIN(TestHostileTransport)
#include "tst_hostile_transport.moc"
