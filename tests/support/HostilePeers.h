#pragma once

#include "core/JXNetworkError.h"
#include "core/JXResponseModel.h"
#include "tests/support/RawHttpServer.h"
#include "tests/support/ThreadedEndlessPeer.h"
#include "tests/support/TlsTestCertificates.h"

#include <sys/resource.h>

#include <QElapsedTimer>
#include <QSslConfiguration>
#include <QTest>

#include <array>
#include <functional>
#include <memory>
#include <optional>

// The fixture of the hostile-peer tests: peers that misbehave on the wire, the record of how one
// request ended and the checks every road that talks to a service is held to (a failure record,
// promptly, with bounded memory, and never a peer followed somewhere the request could not go
// itself). A road is given as a function that starts one request to a URL and records its end.
namespace HostilePeers {

struct Outcome
{
    std::optional<JXResponseModel> success;
    std::optional<JXResponseModel> failure;
    bool done() const { return success || failure; }
};

using Start = std::function<void(const QString &url, const std::shared_ptr<Outcome> &outcome)>;

inline QByteArray okAnswer()
{
    return "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 25\r\n\r\n"
           "{\"code\":200,\"message\":\"\"}";
}

// The test authority is trusted for this process only, so that a certificate it signed is refused
// for being expired, not for being unknown.
inline void trustTestAuthority()
{
    QSslConfiguration config = QSslConfiguration::defaultConfiguration();
    config.addCaCertificate(QSslCertificate(QByteArray(TlsTestCertificates::kAuthority), QSsl::Pem));
    QSslConfiguration::setDefaultConfiguration(config);
}

inline long peakResidentKb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Starts one request and waits for its end (or gives up after a while and says so).
inline Outcome call(const Start &start, const QString &url)
{
    auto outcome = std::make_shared<Outcome>();
    start(url, outcome);
    if (!QTest::qWaitFor([&] { return outcome->done(); }, 20'000))
        qWarning("no answer from %s", qPrintable(url));
    return *outcome;
}

enum Peer {
    Endless,
    Announced,
    Stall,
    Reset,
    OffLoopback,
    OtherHost,
    OtherPort,
    CompressedBomb,
    LargeHeaders,
    HugeHeaders
};

struct PeerRow
{
    Peer peer;
    const char *name;
    qint64 code; // the failure the request must end in
};

inline const std::array<PeerRow, 7> &peerRows()
{
    static const std::array<PeerRow, 7> rows{{
        {Endless, "endless body", JXNetworkError::DataLengthExceedsMaximum},
        {Announced, "announces 100 MB", JXNetworkError::DataLengthExceedsMaximum},
        {Stall, "stalls after the headers", JXNetworkError::TimedOut},
        {Reset, "reset", JXNetworkError::NetworkConnectionLost},
        {OffLoopback, "redirect off loopback", JXNetworkError::UnsupportedURL},
        {OtherHost, "redirect to another host", JXNetworkError::UnsupportedURL},
        {OtherPort, "redirect to another port of the same host", JXNetworkError::UnsupportedURL},
    }};
    return rows;
}

// Peers whose reply Qt itself refuses while reading it: the request must end at once, as a
// failure, not at its time limit.
inline const std::array<PeerRow, 3> &refusedReplyRows()
{
    static const std::array<PeerRow, 3> rows{{
        {CompressedBomb, "1 MB of gzip that expands to 160 MB", JXNetworkError::CannotDecodeContentData},
        {LargeHeaders, "100 kB of headers", JXNetworkError::BadServerResponse},
        {HugeHeaders, "1 MB of headers", JXNetworkError::BadServerResponse},
    }};
    return rows;
}

// What the peer does; `other` is another service on this machine that must never be reached.
inline RawHttpServer::Script script(Peer peer, const RawHttpServer &other)
{
    switch (peer) {
    case Endless:
        return RawHttpServer::endlessBody();
    case Announced:
        // Announces 100 MB, sends a little and keeps the connection open.
        return [](QTcpSocket *socket) {
            socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n"
                          "Content-Length: 104857600\r\n\r\n{\"code\":200");
        };
    case Stall:
        return RawHttpServer::stallAfterHeaders();
    case Reset:
        return RawHttpServer::reset();
    case OffLoopback:
        return RawHttpServer::redirectTo("http://example.com/api/x", 307);
    case OtherHost:
        // Still this machine, but another host and port: headers meant for one service must not
        // travel to another.
        return RawHttpServer::redirectTo(QStringLiteral("http://localhost:%1/api/x").arg(other.serverPort()).toUtf8(),
                                         307);
    case OtherPort:
        // The same address, another port: another service all the same.
        return RawHttpServer::redirectTo(QStringLiteral("http://127.0.0.1:%1/api/x").arg(other.serverPort()).toUtf8(),
                                         307);
    case CompressedBomb:
        return RawHttpServer::compressedBomb();
    case LargeHeaders:
        return RawHttpServer::hugeHeaders(100 * 1000);
    case HugeHeaders:
        return RawHttpServer::hugeHeaders();
    }
    return {};
}

// The request to the peer ends in the failure `code`, and the other service is never reached.
inline void checkPeer(Peer peer, qint64 code, const Start &start)
{
    RawHttpServer other(RawHttpServer::fixedAnswer(okAnswer()));
    RawHttpServer server(script(peer, other));
    QVERIFY(server.isListening());
    const Outcome outcome = call(start, server.baseUrl() + "/api/x");
    QVERIFY(!outcome.success);
    QVERIFY(outcome.failure);
    QCOMPARE(outcome.failure->code, code);
    QCOMPARE(other.requestCount(), 0);
}

inline void checkRedirectWithinTheServiceIsFollowed(const Start &start)
{
    int hits = 0;
    RawHttpServer server([&hits](QTcpSocket *socket) {
        ++hits;
        const QByteArray answer =
            hits == 1 ? "HTTP/1.1 307 Moved\r\nLocation: /api/y\r\nContent-Length: 0\r\n\r\n" : okAnswer();
        RawHttpServer::fixedAnswer(answer)(socket);
    });
    const Outcome outcome = call(start, server.baseUrl() + "/api/x");
    QVERIFY(outcome.success);
    QCOMPARE(outcome.success->code, 200);
    QVERIFY(server.received().contains("/api/y"));
}

// A chain of `hops` redirects within the service: followed to its end, or refused when too long.
inline void checkSameOriginChain(int hops, bool followed, const Start &start)
{
    int hits = 0;
    RawHttpServer server([&hits, hops](QTcpSocket *socket) {
        ++hits;
        const QByteArray answer = hits <= hops ? "HTTP/1.1 307 Moved\r\nLocation: /api/hop" + QByteArray::number(hits) +
                                                     "\r\nContent-Length: 0\r\n\r\n"
                                               : okAnswer();
        RawHttpServer::fixedAnswer(answer)(socket);
    });
    const Outcome outcome = call(start, server.baseUrl() + "/api/x");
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

// Once a request to the threaded peer (holding its answer) has arrived: releases the answer and
// keeps this thread busy from before its first byte, so nothing of the body is read here (a reply
// read to its cap before the busy time would leave nothing to measure). What the peer gets rid of
// meanwhile is what the client side holds in memory, so it must stall long before it has sent
// much, and the peak memory since `peakBeforeKb` stays low.
inline void keepBusyWhileThePeerWrites(ThreadedEndlessPeer &peer, long peakBeforeKb)
{
    constexpr qint64 kPeerLimit = 256 * 1024 * 1024;
    QTRY_VERIFY_WITH_TIMEOUT(peer.hasRequest(), 20'000);
    QVERIFY(peer.bytesSent() == 0);
    peer.release();
    QElapsedTimer busy;
    busy.start();
    while (peer.bytesSent() < kPeerLimit && !peer.blockedFor(500) && !peer.dropped() && busy.elapsed() < 30'000) {
    }
    const qint64 sentWhileBusy = peer.bytesSent();
    const long grownKb = peakResidentKb() - peakBeforeKb;
    QVERIFY2(sentWhileBusy < 32 * 1024 * 1024, qPrintable(QStringLiteral("peer sent %1 bytes").arg(sentWhileBusy)));
    QVERIFY2(grownKb < 64 * 1024, qPrintable(QStringLiteral("peak grew by %1 kB").arg(grownKb)));
}

// One row per server certificate, for a test's _data function, with whether it is accepted.
inline void addCertificateRows()
{
    QTest::addColumn<QByteArray>("certificate");
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("signed by a trusted authority")
        << QByteArray(TlsTestCertificates::kValid) << QByteArray(TlsTestCertificates::kServerKey) << true;
    QTest::newRow("expired") << QByteArray(TlsTestCertificates::kExpired) << QByteArray(TlsTestCertificates::kServerKey)
                             << false;
    QTest::newRow("self-signed") << QByteArray(TlsTestCertificates::kSelfSigned)
                                 << QByteArray(TlsTestCertificates::kSelfSignedKey) << false;
}

// A request over TLS with that certificate: answered when accepted, else a failure record and no
// request sent over the connection. `road` names the road in a failure message.
inline void checkCertificate(const QByteArray &certificate, const QByteArray &key, bool accepted, const Start &start,
                             const char *road = "")
{
    RawHttpServer server(RawHttpServer::fixedAnswer(okAnswer()));
    server.useTls(certificate, key);
    const Outcome outcome = call(start, server.baseUrl() + "/api/x");
    QVERIFY2(outcome.done(), road);
    QCOMPARE(bool(outcome.success), accepted);
    if (!accepted) {
        QCOMPARE(outcome.failure->code, qint64(JXNetworkError::SecureConnectionFailed));
        QCOMPARE(server.requestCount(), 0); // no request was sent over it
    }
}

} // namespace HostilePeers
