#include "core/JXNetworkError.h"
#include "kept/core/JXHeaderlessRoads.h"
#include "tests/support/HostilePeers.h"
#include "tests/support/RecordingFeedback.h"

#include <QTest>

#include <memory>

using namespace HostilePeers;

// The headerless upload against peers that misbehave on the wire, as the live roads are held to
// (tests/core/tst_hostile_transport): a failure record, promptly, with bounded memory, and never a
// peer followed somewhere the request could not go itself.
class TestHeaderlessTransport final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { trustTestAuthority(); }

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
        for (const PeerRow &row : peerRows())
            QTest::newRow(row.name) << int(row.peer) << row.code;
    }

    void hostilePeers()
    {
        QFETCH(int, peer);
        QFETCH(qint64, code);
        JXBaseNetworking::setDefaultTimeoutMs(400);
        JXBaseNetworking::setMaxReplyBytes(256 * 1024);
        checkPeer(Peer(peer), code, upload());
    }

    void redirectWithinTheServiceIsFollowed() { checkRedirectWithinTheServiceIsFollowed(upload()); }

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
        checkSameOriginChain(hops, followed, upload());
    }

    // The peer writes from a thread of its own while this thread handles no events: what it gets
    // rid of is what the client side holds in memory, so it must stall long before it has sent much.
    void endlessBodyWhileTheMainThreadIsBusy()
    {
        ThreadedEndlessPeer peer("application/json", ThreadedEndlessPeer::Answer::WhenReleased);
        QVERIFY(peer.isListening());
        const long peakBefore = peakResidentKb();

        auto outcome = std::make_shared<Outcome>();
        upload()(peer.baseUrl() + "/api/x", outcome);
        keepBusyWhileThePeerWrites(peer, peakBefore);
        if (QTest::currentTestFailed())
            return;

        // Once this thread reads again the reply still ends as one that passed its cap.
        QTRY_VERIFY_WITH_TIMEOUT(outcome->done(), 20'000);
        QVERIFY(outcome->failure);
        QCOMPARE(outcome->failure->code, qint64(JXNetworkError::DataLengthExceedsMaximum));
    }

    void certificates_data() { addCertificateRows(); }

    void certificates()
    {
        QFETCH(QByteArray, certificate);
        QFETCH(QByteArray, key);
        QFETCH(bool, accepted);
        checkCertificate(certificate, key, accepted, upload());
    }

private:
    Start upload()
    {
        return [this](const QString &url, const std::shared_ptr<Outcome> &outcome) {
            JXHeaderlessRoads::uploadFile(
                url, QByteArray(1024, 'p'), {{"k", "v"}}, &m_screen,
                [outcome](const JXResponseModel &m) { outcome->success = m; },
                [outcome](const JXResponseModel &m) { outcome->failure = m; });
        };
    }

    RecordingFeedback m_feedback{RecordingFeedback::Install::Yes};
    QObject m_screen;
};

QTEST_MAIN(TestHeaderlessTransport)
#include "tst_headerless_transport.moc"
