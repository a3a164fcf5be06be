/*
 * Sends the shared request manager's get, post and upload calls, and the picture loader, to local
 * servers that misbehave, and checks how each request ends. The data functions pair a road with a
 * peer or a number of hops; the test body sets the limits it needs and lets starter() turn the
 * road into a callable that records the answer in an Outcome. Pictures take their own way through
 * ImageLoader and report through a callback. The timeouts and the reply cap are static and so
 * shared by all tests, which is why init() sets them again each time.
 */
#include "core/JXNetworkError.h"
#include "core/JXNetworkingRequestManager.h"
#include "platform/ui/ImageLoader.h"
#include "tests/support/HostilePeers.h"
#include "tests/support/RecordingFeedback.h"

#include <QBuffer>
#include <QEventLoop>
#include <QImage>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace HostilePeers;

namespace {
// Travels through the data tables as a plain int and is cast back in the test bodies, so it needs
// no metatype of its own.
enum class Road { Get, Post, Upload };

// These names become part of the row tags, so they show which road failed. The switch has no
// default, which lets the compiler point out a road added later; the return after it is reached
// only by a value outside the enum.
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
    // Runs once, before the first test function, so what it sets up holds for the whole run and
    // not just for certificates().
    void initTestCase() { trustTestAuthority(); }

    // Runs before each data row as well as each test function, so the 400 ms limits and the 256
    // KiB cap of one hostilePeers() row do not reach whatever runs next.
    void init()
    {
        JXBaseNetworking::setTimeouts(30'000, 5'000);
        JXBaseNetworking::setUploadTimeout(60'000);
        JXBaseNetworking::setDefaultTimeoutMs(0);
        // Zero selects the built-in cap, not a cap of nothing: defaultsOfTheRoads() reads 4 MiB
        // back right after this line has run.
        JXBaseNetworking::setMaxReplyBytes(0);
    }

    // init() does not run again after the last test, so the cap is put back here.
    void cleanupTestCase() { JXBaseNetworking::setMaxReplyBytes(0); }

    // Depends on init() having just set the cap to 0: the getter must then report the value in
    // force, 4194304 bytes.
    void defaultsOfTheRoads()
    {
        // The reply cap and the two timeouts as the roads start out.
        QCOMPARE(JXBaseNetworking::maxReplyBytes(), 4 * 1024 * 1024);
    }

    // Crosses the three roads with the rows of peerRows(), so a peer added there is tried on get,
    // post and upload without a change here.
    void hostilePeers_data()
    {
        QTest::addColumn<int>("road");
        QTest::addColumn<int>("peer");
        QTest::addColumn<qint64>("code");
        for (Road road : {Road::Get, Road::Post, Road::Upload}) {
            // A streamed value must have exactly the type of its column, hence the casts to int;
            // the QFETCH lines in the body must name the same types.
            for (const PeerRow &row : peerRows())
                QTest::addRow("%s: %s", roadName(road), row.name) << int(road) << int(row.peer) << row.code;
        }
    }

    void hostilePeers()
    {
        QFETCH(int, road);
        QFETCH(int, peer);
        QFETCH(qint64, code);
        // Uploads have a time limit of their own, so it is lowered too. With 400 ms a row that
        // ends by timeout takes well under a second instead of the 5 to 60 seconds init() allows.
        JXBaseNetworking::setTimeouts(400, 400);
        JXBaseNetworking::setUploadTimeout(400);
        JXBaseNetworking::setDefaultTimeoutMs(400);
        // A small cap lets an oversized body be refused after 262144 bytes instead of 4 MiB.
        JXBaseNetworking::setMaxReplyBytes(256 * 1024);
        checkPeer(Peer(peer), code, starter(Road(road)));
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
        checkRedirectWithinTheServiceIsFollowed(starter(Road(road)));
    }

    // A screen whose failure handler runs an event loop of its own (a dialog, say) before the
    // refused reply is deleted: the redirect's target still hears nothing.
    void refusedRedirectSendsNothingWhileTheFailureIsHandled()
    {
        // Declared first because its port goes into the redirect below. Both servers are on this
        // machine, but the different port makes this one another origin, and 307 tells a client to
        // repeat the request there with the same method.
        RawHttpServer other(RawHttpServer::fixedAnswer(HostilePeers::okAnswer()));
        RawHttpServer server(RawHttpServer::redirectTo(
            QStringLiteral("http://127.0.0.1:%1/api/x").arg(other.serverPort()).toUtf8(), 307));
        bool failed = false;
        // -1 means not measured yet, which keeps it apart from a measured count of 0.
        int reachedWhileHandled = -1;
        JXNetworkingRequestManager::sharedJXNetworkingRequestManager()->JKGet(
            server.baseUrl() + "/api/x", {}, false, true, {}, &m_screen, [](const JXResponseModel &) {},
            [&](const JXResponseModel &) {
                failed = true;
                // The nested loop keeps events flowing for 150 ms while the handler is still on
                // the stack, so a request that had slipped out towards the other server would
                // arrive and be counted before the number is taken.
                QEventLoop loop;
                QTimer::singleShot(150, &loop, &QEventLoop::quit);
                loop.exec();
                reachedWhileHandled = other.requestCount();
            });
        QTRY_VERIFY(failed && reachedWhileHandled >= 0);
        QCOMPARE(reachedWhileHandled, 0);
        QCOMPARE(other.requestCount(), 0);
    }

    // Pins the limit from both sides: a chain of 10 redirects is still followed, one of 11 is not.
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
        checkSameOriginChain(hops, followed, starter(Road(road)));
    }

    void endlessBodyWhileTheMainThreadIsBusy_data()
    {
        QTest::addColumn<int>("road");
        QTest::newRow("get") << int(Road::Get);
        QTest::newRow("post") << int(Road::Post);
        QTest::newRow("upload") << int(Road::Upload);
        // Pictures do not go through starter(). Road values begin at 0, so -1 cannot be mistaken
        // for one, and the body branches on road < 0.
        QTest::newRow("picture") << -1;
    }

    // The peer writes from a thread of its own while this thread handles no events: what it gets
    // rid of is what the client side holds in memory, so it must stall long before it has sent much.
    void endlessBodyWhileTheMainThreadIsBusy()
    {
        QFETCH(int, road);
        ThreadedEndlessPeer peer(road < 0 ? "image/png" : "application/json",
                                 ThreadedEndlessPeer::Answer::WhenReleased);
        QVERIFY(peer.isListening());
        const QString url = peer.baseUrl() + (road < 0 ? "/p.png" : "/api/x");
        // Taken before the request starts, so memory used by earlier tests is not put down to this
        // transfer.
        const long peakBefore = peakResidentKb();

        // Shared with the callbacks made by starter(), so a reply that comes after an early return
        // still writes to live memory.
        auto outcome = std::make_shared<Outcome>();
        bool pictureAnswered = false;
        // Starts as a valid 1x1 picture, so that isNull() at the end can only come from what the
        // loader delivered.
        QImage image(1, 1, QImage::Format_RGB32);
        // Declared after the variables the callback captures by reference, so it is destroyed
        // before them on every way out.
        QObject context;
        if (road < 0) {
            ImageLoader::shared().load(QUrl(url), &context, [&](const QImage &loaded) {
                pictureAnswered = true;
                image = loaded;
            });
        } else {
            starter(Road(road))(url, outcome);
        }
        keepBusyWhileThePeerWrites(peer, peakBefore);
        // A failed check inside a helper returns from the helper only, so the test has to ask and
        // stop by itself.
        if (QTest::currentTestFailed())
            return;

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

    // Runs with the 4 MiB cap that init() restored. The error code matters as much as the failure:
    // it shows that the cap ended the request and not a time limit.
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
        // The JSON around the filler takes 25 bytes, so the body is 61440 + 25 = 61465 bytes, 4071
        // below the cap of 65536.
        const QByteArray filler(60 * 1024, 'x');
        const QByteArray body = "{\"code\":200,\"message\":\"" + filler + "\"}";
        RawHttpServer server(RawHttpServer::fixedAnswer("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n"
                                                        "Content-Length: " +
                                                        QByteArray::number(body.size()) + "\r\n\r\n" + body));
        const Outcome outcome = call(Road::Get, server.baseUrl() + "/api/x");
        QVERIFY(outcome.success);
        // The full 61440 characters show that the body was read to its end and not cut.
        QCOMPARE(outcome.success->msg.size(), filler.size());
    }

    void certificates_data() { addCertificateRows(); }

    void certificates()
    {
        QFETCH(QByteArray, certificate);
        QFETCH(QByteArray, key);
        QFETCH(bool, accepted);
        // The table holds certificates only, so each row runs the three roads in turn and stops at
        // the first one that fails.
        for (Road road : {Road::Get, Road::Post, Road::Upload}) {
            checkCertificate(certificate, key, accepted, starter(road), roadName(road));
            if (QTest::currentTestFailed())
                return;
        }
    }

    void picturesAnnouncingTooMuchAreRefused()
    {
        // Announces a gigabyte, sends a few bytes and keeps the connection open.
        RawHttpServer server([](QTcpSocket *socket) {
            // Only four body bytes follow the headers, so a count of received bytes cannot be what
            // ends this load.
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
            // Chunked encoding announces no total length, so here a cap can only work on the bytes
            // that have arrived.
            socket->write("HTTP/1.1 200 OK\r\nContent-Type: image/png\r\nTransfer-Encoding: chunked\r\n\r\n");
            // A chunk is its size in hex, a line break, the data and another line break: 65536
            // bytes are announced as 10000.
            const QByteArray chunk =
                QByteArray::number(64 * 1024, 16) + "\r\n" + QByteArray(64 * 1024, '\x89') + "\r\n";
            // A child of the socket, so the pump goes away together with the connection.
            auto *pump = new QTimer(socket);
            QObject::connect(pump, &QTimer::timeout, socket, [socket, chunk] {
                // Client and server share this process, so without the 1 MiB limit on unsent bytes
                // the server's own buffer would grow without end once the client stops reading.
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

    // Every picture of a screen answered with an endless body, six at a time from one host and
    // more from another: together they hold no more than one bound, and a sound picture among
    // them still shows.
    void picturesLoadingTogetherShareOneBound()
    {
        RawHttpServer endless(RawHttpServer::endlessBody());
        RawHttpServer moreEndless(RawHttpServer::endlessBody());
        QImage sound(24, 24, QImage::Format_RGB32);
        sound.fill(Qt::green);
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        sound.save(&buffer, "PNG");
        RawHttpServer soundServer(RawHttpServer::fixedAnswer(
            "HTTP/1.1 200 OK\r\nContent-Type: image/png\r\nContent-Length: " + QByteArray::number(png.size()) +
            "\r\n\r\n" + png));

        QObject context;
        int answered = 0;
        int shown = 0;
        QImage soundLoaded;
        const auto load = [&](const QString &url, QImage *into) {
            // The counters are captured by reference, but the pointer is copied: it is a parameter
            // of this lambda and is gone by the time the picture arrives.
            ImageLoader::shared().load(QUrl(url), &context, [&answered, &shown, into](const QImage &image) {
                ++answered;
                shown += image.isNull() ? 0 : 1;
                if (into)
                    *into = image;
            });
        };
        // Eight pictures here and six below make 14 that never end; with the sound one that gives
        // 15 answers, of which exactly one is shown. Each has its own path, so no two loads ask
        // for the same address.
        for (int i = 0; i < 8; ++i)
            load(endless.baseUrl() + QStringLiteral("/p%1.png").arg(i), nullptr);
        for (int i = 0; i < 6; ++i)
            load(moreEndless.baseUrl() + QStringLiteral("/q%1.png").arg(i), nullptr);
        load(soundServer.baseUrl() + "/sound.png", &soundLoaded);
        QTRY_COMPARE_WITH_TIMEOUT(answered, 15, 60'000);
        QCOMPARE(shown, 1);
        QCOMPARE(soundLoaded.size(), QSize(24, 24));
        QVERIFY2(ImageLoader::shared().mostLoadingBytes() <= ImageLoader::kMaxLoadingBytes,
                 qPrintable(QString::number(ImageLoader::shared().mostLoadingBytes())));
        // Refused loads must give back what they had counted as well, or this would not return to
        // 0.
        QCOMPARE(ImageLoader::shared().loadingBytes(), 0);
    }

    // https passes for a named host, plain http only when the host is this machine, and file not
    // at all. Just the address is judged; no load is started.
    void pictureAddresses_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("loaded");
        QTest::newRow("https") << "https://img.example.cn/a.png" << true;
        QTest::newRow("plain http to this machine") << "http://127.0.0.1:8080/a.png" << true;
        QTest::newRow("plain http to localhost") << "http://localhost:8080/a.png" << true;
        QTest::newRow("plain http to ::1") << "http://[::1]:8080/a.png" << true;
        QTest::newRow("plain http off this machine") << "http://192.0.2.2:8080/a.png" << false;
        QTest::newRow("plain http by name") << "http://img.example.cn/a.png" << false;
        QTest::newRow("file") << "file:///etc/passwd" << false;
    }

    void pictureAddresses()
    {
        QFETCH(QString, url);
        QFETCH(bool, loaded);
        QCOMPARE(ImageLoader::isSupported(QUrl(url)), loaded);
    }

    // A picture on this machine redirected to plain http at an address that is not loopback (here
    // 0.0.0.0, which still reaches this machine): the redirect is not followed.
    void pictureRedirectedToPlainHttpOffLoopback()
    {
        RawHttpServer target(RawHttpServer::fixedAnswer("HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n"));
        RawHttpServer server(RawHttpServer::redirectTo(
            QStringLiteral("http://0.0.0.0:%1/p.png").arg(target.serverPort()).toUtf8(), 302));
        bool answered = false;
        QObject context;
        ImageLoader::shared().load(QUrl(server.baseUrl() + "/r.png"), &context,
                                   [&answered](const QImage &) { answered = true; });
        // The load is answered whether or not the redirect is followed, since the target replies
        // with a complete 404. Only the target's request count tells the two apart.
        QTRY_VERIFY_WITH_TIMEOUT(answered, 20'000);
        QCOMPARE(target.requestCount(), 0);
    }

    // Last: Qt reads a megabyte of headers on its transfer thread for a while after the request
    // has ended, which would hold up the requests of the tests after it.
    void refusedRepliesEndAtOnce_data()
    {
        QTest::addColumn<int>("road");
        QTest::addColumn<int>("peer");
        QTest::addColumn<qint64>("code");
        for (Road road : {Road::Get, Road::Post, Road::Upload}) {
            for (const PeerRow &row : refusedReplyRows())
                QTest::addRow("%s: %s", roadName(road), row.name) << int(road) << int(row.peer) << row.code;
        }
    }

    // Replies Qt gives up reading end the request at once, as a failure the screen tells like any
    // other, long before the road's time limit (here longer than the wait for the outcome).
    void refusedRepliesEndAtOnce()
    {
        QFETCH(int, road);
        QFETCH(int, peer);
        QFETCH(qint64, code);
        JXBaseNetworking::setTimeouts(60'000, 60'000);
        JXBaseNetworking::setUploadTimeout(60'000);
        checkPeer(Peer(peer), code, starter(Road(road)));
    }

private:
    Outcome call(Road road, const QString &url) { return HostilePeers::call(starter(road), url); }

    // Binds a road to a callable with one signature, so the shared checks need not know which
    // manager call they run. It captures this for m_screen and so must not outlive the test
    // object; the callbacks hold the outcome by shared pointer and may run later than the caller's
    // wait.
    Start starter(Road road)
    {
        return [this, road](const QString &url, const std::shared_ptr<Outcome> &outcome) {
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
        };
    }

    // Built together with the test object, so it is in place before initTestCase(), and it is
    // destroyed after m_screen, which is declared below it.
    RecordingFeedback m_feedback{RecordingFeedback::Install::Yes};
    // Passed as the screen of each request made here. It lives as long as the test object, so the
    // end of a single test function does not take it away from a request still under way.
    QObject m_screen;
};

QTEST_MAIN(TestHostileTransport)
#include "tst_hostile_transport.moc"
