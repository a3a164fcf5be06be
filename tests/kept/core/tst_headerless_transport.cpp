#include "core/JXNetworkError.h"
#include "kept/core/JXHeaderlessRoads.h"
#include "tests/core/TlsTestCertificates.h"
#include "tests/support/RawHttpServer.h"
#include "tests/support/RecordingFeedback.h"
#include "tests/support/ThreadedEndlessPeer.h"

#include <sys/resource.h>

#include <QElapsedTimer>
#include <QSslConfiguration>
#include <QTest>

#include <memory>
#include <optional>

namespace {
struct Outcome
{
    std::optional<JXResponseModel> success;
    std::optional<JXResponseModel> failure;
    bool done() const { return success || failure; }
};
} // namespace

// The headerless upload against peers that misbehave on the wire, as the live roads are held to
// (tests/core/tst_hostile_transport): a failure record, promptly, with bounded memory, and never a
// peer followed somewhere the request could not go itself.
class TestHeaderlessTransport final : public QObject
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
        JXBaseNetworking::setDefaultTimeoutMs(0);
        JXBaseNetworking::setMaxReplyBytes(0);
    }

    void cleanupTestCase()
    {
        JXBaseNetworking::setDefaultTimeoutMs(0);
        JXBaseNetworking::setMaxReplyBytes(0);
    }

    void hostilePeers_data()
    {
        QTest::addColumn<int>("peer");
        QTest::addColumn<qint64>("code");
        enum Peer { Endless, Announced, Stall, Reset, OffLoopback, OtherHost, OtherPort };
        QTest::newRow("endless body") << int(Endless) << qint64(JXNetworkError::DataLengthExceedsMaximum);
        QTest::newRow("announces 100 MB") << int(Announced) << qint64(JXNetworkError::DataLengthExceedsMaximum);
        QTest::newRow("stalls after the headers") << int(Stall) << qint64(JXNetworkError::TimedOut);
        QTest::newRow("reset") << int(Reset) << qint64(JXNetworkError::NetworkConnectionLost);
        QTest::newRow("redirect off loopback") << int(OffLoopback) << qint64(JXNetworkError::UnsupportedURL);
        QTest::newRow("redirect to another host") << int(OtherHost) << qint64(JXNetworkError::UnsupportedURL);
        QTest::newRow("redirect to another port of the same host")
            << int(OtherPort) << qint64(JXNetworkError::UnsupportedURL);
    }

    void hostilePeers()
    {
        QFETCH(int, peer);
        QFETCH(qint64, code);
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
            // Still this machine, but another host and port.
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
        const Outcome outcome = call(server.baseUrl() + "/api/x");
        QVERIFY(!outcome.success);
        QVERIFY(outcome.failure);
        QCOMPARE(outcome.failure->code, code);
        QCOMPARE(other.requestCount(), 0);
    }

    void redirectWithinTheServiceIsFollowed()
    {
        int hits = 0;
        RawHttpServer server([&hits](QTcpSocket *socket) {
            ++hits;
            const QByteArray answer =
                hits == 1 ? "HTTP/1.1 307 Moved\r\nLocation: /api/y\r\nContent-Length: 0\r\n\r\n" : ok();
            RawHttpServer::fixedAnswer(answer)(socket);
        });
        const Outcome outcome = call(server.baseUrl() + "/api/x");
        QVERIFY(outcome.success);
        QCOMPARE(outcome.success->code, 200);
        QVERIFY(server.received().contains("/api/y"));
    }

    void sameOriginChains_data()
    {
        QTest::addColumn<int>("hops");
        QTest::addColumn<bool>("followed");
        QTest::newRow("3 hops") << 3 << true;
        QTest::newRow("10 hops") << 10 << true;
        QTest::newRow("11 hops") << 11 << false;
    }

    void sameOriginChains()
    {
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
        const Outcome outcome = call(server.baseUrl() + "/api/x");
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

    // The peer writes from a thread of its own while this thread handles no events: what it gets
    // rid of is what the client side holds in memory, so it must stall long before it has sent much.
    void endlessBodyWhileTheMainThreadIsBusy()
    {
        constexpr qint64 kPeerLimit = 256 * 1024 * 1024;
        ThreadedEndlessPeer peer("application/json");
        QVERIFY(peer.isListening());
        const long peakBefore = peakResidentKb();

        auto outcome = std::make_shared<Outcome>();
        start(peer.baseUrl() + "/api/x", outcome);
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
        QTRY_VERIFY_WITH_TIMEOUT(outcome->done(), 20'000);
        QVERIFY(outcome->failure);
        QCOMPARE(outcome->failure->code, qint64(JXNetworkError::DataLengthExceedsMaximum));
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
        RawHttpServer server(RawHttpServer::fixedAnswer(ok()));
        server.useTls(certificate, key);
        const Outcome outcome = call(server.baseUrl() + "/api/x");
        QVERIFY(outcome.done());
        QCOMPARE(bool(outcome.success), accepted);
        if (!accepted) {
            QCOMPARE(outcome.failure->code, qint64(JXNetworkError::SecureConnectionFailed));
            QCOMPARE(server.requestCount(), 0); // no request was sent over it
        }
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

    Outcome call(const QString &url)
    {
        auto outcome = std::make_shared<Outcome>();
        start(url, outcome);
        if (!QTest::qWaitFor([&] { return outcome->done(); }, 20'000))
            qWarning("no answer from %s", qPrintable(url));
        return *outcome;
    }

    void start(const QString &url, const std::shared_ptr<Outcome> &outcome)
    {
        JXHeaderlessRoads::uploadFile(
            url, QByteArray(1024, 'p'), {{"k", "v"}}, &m_screen,
            [outcome](const JXResponseModel &m) { outcome->success = m; },
            [outcome](const JXResponseModel &m) { outcome->failure = m; });
    }

    RecordingFeedback m_feedback{RecordingFeedback::Install::Yes};
    QObject m_screen;
};

QTEST_MAIN(TestHeaderlessTransport)
#include "tst_headerless_transport.moc"
