/*
 * Sends multipart uploads through the shared request manager, mostly to a local fake HTTP service,
 * and checks both what went over the wire and which callback came back. A test sets a reply for
 * the upload path, starts a request with upload() and spins the event loop until the returned
 * Outcome holds an answer or a failure code. The service and the feedback recorder live for the
 * whole run, so cleanup() resets them and the static upload timeout after each test. Three tests
 * do without the fake service: they use an address off this machine, a closed port and a raw
 * server that cuts its body short.
 */
#include "core/JXBaseNetworking.h"
#include "core/JXNetworkError.h"
#include "core/JXNetworkingRequestManager.h"
#include "core/UserDefaults.h"
#include "fakes/FakeService.h"
#include "tests/support/RawHttpServer.h"
#include "tests/support/RecordingFeedback.h"

#include <QTcpServer>
#include <QTest>

#include <optional>

// The request layer's upload road: the same rules as the JSON roads, for a multipart body.
class TestUploadRoad final : public QObject
{
    Q_OBJECT

private:
    FakeService service;
    RecordingFeedback feedback{RecordingFeedback::Install::Yes};

    // Keeps the two callbacks apart, so a refusal with code 500 that came as an answer is not
    // mistaken for a transport failure.
    struct Outcome
    {
        std::optional<JXResponseModel> answer;
        std::optional<qint64> failure;
        // Either callback ends the wait. An unexpected failure therefore shows at once, not after
        // the full 5 seconds, and the test then checks which side was filled.
        bool done() const { return answer || failure; }
    };
    // The length 6 counts two raw bytes and the four letters. The second hex escape ends at the j,
    // which is no hex digit.
    static JXUploadFile photo() { return {"file", "image_url.jpg", "image/jpg", QByteArray("\xFF\xD8jpeg", 6)}; }
    std::shared_ptr<Outcome> upload(const QString &url)
    {
        // Both callbacks share ownership, so one that runs after a test has given up and returned
        // still writes to live memory.
        auto outcome = std::make_shared<Outcome>();
        JXNetworkingRequestManager::sharedJXNetworkingRequestManager()->JKUpload(
            url, photo(), nullptr, [outcome](const JXResponseModel &r) { outcome->answer = r; },
            [outcome](const JXResponseModel &r) { outcome->failure = r.code; });
        return outcome;
    }
    static QString closedPortUrl()
    {
        // A port that was free a moment ago: nothing listens there now.
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost);
        // Read before close(): a server that no longer listens reports port 0.
        const quint16 port = probe.serverPort();
        probe.close();
        return QStringLiteral("http://127.0.0.1:%1/api/answe/upload").arg(port);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(service.start());
        // The value comes first and the key second. Both entries are needed: u-9 must turn up as a
        // header, and a stored IDFA makes the missing idfa header mean something.
        UserDefaults::standardUserDefaults().setObject(QStringLiteral("u-9"), QStringLiteral("UID"));
        UserDefaults::standardUserDefaults().setObject(QStringLiteral("idfa-1"), QStringLiteral("IDFA"));
    }
    void cleanup()
    {
        // The timeout is static, so the 300 ms set by silentServerTimesOut() would otherwise carry
        // over into later uploads.
        JXBaseNetworking::setUploadTimeout(60'000);
        service.clearRoutes();
        service.clearRequests();
        feedback.reset();
    }

    void sendsOneFilePartWithTheThreeFields()
    {
        // JSON labelled text/html is accepted on this road, while text/javascript is refused in
        // transportFaults().
        service.setReply("POST", "/api/answe/upload",
                         FakeReply::raw(R"({"code":200,"message":"ok","data":{"image_id":7}})", "text/html"));
        auto outcome = upload(service.baseUrl() + "/api/answe/upload");
        QTRY_VERIFY_WITH_TIMEOUT(outcome->done(), 5000);
        // Must hold before the lines below dereference the optional.
        QVERIFY(outcome->answer);
        QCOMPARE(outcome->answer->code, 200);
        QCOMPARE(outcome->answer->data.value("image_id").toInt(), 7);

        const FakeRequest r = service.lastRequest();
        QVERIFY(r.header("Content-Type").startsWith("multipart/form-data"));
        QCOMPARE(r.parts.size(), 1);
        QCOMPARE(r.parts.first().name, QByteArray("file"));
        QCOMPARE(r.parts.first().fileName, QByteArray("image_url.jpg"));
        QCOMPARE(r.parts.first().contentType, QByteArray("image/jpg"));
        QCOMPARE(r.parts.first().data, photo().data);
        QCOMPARE(r.header("uid"), QByteArray("u-9"));
        QVERIFY(!r.header("CustomOnlyKey").isEmpty());
        QVERIFY(!r.header("appVersion").isEmpty());
        // Asks for presence, not for a value, so a header sent empty fails too. The second
        // argument puts the header's name in the failure message.
        for (const char *absent : {"idfa", "version", "param", "app_id", "os"})
            QVERIFY2(!r.hasHeader(absent), absent);
        // No overlay and no toast on this road.
        QCOMPARE(feedback.loadingShown, 0);
        QVERIFY(feedback.errors.isEmpty());
    }

    void refusedAnswerStillReachesSuccessWithoutToast()
    {
        // A refusal inside the envelope counts as an answer: the caller gets code 500 through the
        // success callback and has to look at the code itself.
        service.setReply("POST", "/api/answe/upload", FakeReply::envelope(500, QStringLiteral("图片太大")));
        auto outcome = upload(service.baseUrl() + "/api/answe/upload");
        QTRY_VERIFY_WITH_TIMEOUT(outcome->done(), 5000);
        QVERIFY(outcome->answer);
        QCOMPARE(outcome->answer->code, 500);
        QVERIFY(feedback.errors.isEmpty());
    }

    void transportFaults_data()
    {
        QTest::addColumn<FakeReply>("reply");
        // The error constants are cast to qint64 in each row because the column type must match
        // exactly, both here and in QTEST.
        QTest::addColumn<qint64>("code");
        // This row and the next carry a body that would pass as a success, so only the status or
        // the content type can make them fail.
        QTest::newRow("http error") << FakeReply::raw(R"({"code":200,"data":{"image_id":1}})", "application/json", 502)
                                    << qint64(JXNetworkError::BadServerResponse);
        QTest::newRow("foreign content type")
            << FakeReply::raw(R"({"code":200,"data":{"image_id":1}})", "text/javascript")
            << qint64(JXNetworkError::CannotDecodeContentData);
        // The content type is one the road accepts, so this failure comes from parsing the body.
        QTest::newRow("not json") << FakeReply::raw("<html>oops</html>", "text/html")
                                  << qint64(JXNetworkError::CannotParseResponse);
        FakeReply offLoopback = FakeReply::raw("", "text/plain", 307);
        offLoopback.headers = {{"Location", "http://192.0.2.10/api/answe/upload"}};
        // Not followed: a redirect may not leave the address it was sent to.
        QTest::newRow("redirect off this machine") << offLoopback << qint64(JXNetworkError::UnsupportedURL);
    }
    void transportFaults()
    {
        QFETCH(FakeReply, reply);
        service.setReply("POST", "/api/answe/upload", reply);
        auto outcome = upload(service.baseUrl() + "/api/answe/upload");
        QTRY_VERIFY_WITH_TIMEOUT(outcome->done(), 5000);
        // With done() already true, no answer means that failure is set, which makes the
        // dereference below valid.
        QVERIFY(!outcome->answer);
        QTEST(*outcome->failure, "code");
    }

    void redirectOnThisMachineIsFollowed()
    {
        // Status 307 keeps the method and the body, so the file part has to be sent a second time.
        // The single part counted at the end proves it was.
        FakeReply moved = FakeReply::raw("", "text/plain", 307);
        moved.headers = {{"Location", (service.baseUrl() + "/api/answe/upload2").toUtf8()}};
        service.setReply("POST", "/api/answe/upload", moved);
        service.setReply("POST", "/api/answe/upload2", FakeReply::raw(R"({"code":200,"data":{"image_id":3}})"));
        auto outcome = upload(service.baseUrl() + "/api/answe/upload");
        QTRY_VERIFY_WITH_TIMEOUT(outcome->done(), 5000);
        QVERIFY(outcome->answer);
        QCOMPARE(service.lastRequest().path, QByteArray("/api/answe/upload2"));
        QCOMPARE(service.lastRequest().parts.size(), 1);
    }

    void plainHttpOnlyToThisMachine()
    {
        auto outcome = upload(QStringLiteral("http://192.0.2.10/api/answe/upload"));
        // The refusal is not reported from inside the call, so a caller can finish its own setup
        // before the callback runs.
        QVERIFY(!outcome->done()); // reported on a later turn
        QTRY_VERIFY_WITH_TIMEOUT(outcome->done(), 5000);
        QCOMPARE(*outcome->failure, qint64(JXNetworkError::UnsupportedURL));
    }

    void connectionRefused()
    {
        auto outcome = upload(closedPortUrl());
        QTRY_VERIFY_WITH_TIMEOUT(outcome->done(), 5000);
        QCOMPARE(*outcome->failure, qint64(JXNetworkError::CannotConnectToHost));
    }

    void silentServerTimesOut()
    {
        // Far below the 5-second wait. With the usual 60,000 ms the wait would give up before the
        // request did.
        JXBaseNetworking::setUploadTimeout(300);
        FakeReply stalled = FakeReply::raw(R"({"code":200,"data":{"image_id":1}})");
        stalled.stall = true;
        service.setReply("POST", "/api/answe/upload", stalled);
        auto outcome = upload(service.baseUrl() + "/api/answe/upload");
        QTRY_VERIFY_WITH_TIMEOUT(outcome->done(), 5000);
        QCOMPARE(*outcome->failure, qint64(JXNetworkError::TimedOut));
        service.releaseStalled();
    }

    void bodyCutShortIsAFailure()
    {
        // The header promises 400 bytes, but the body is 34 bytes and the connection then closes.
        // Those 34 bytes are complete JSON, so only the length shows that something is missing.
        RawHttpServer raw("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 400\r\n"
                          "Connection: close\r\n\r\n{\"code\":200,\"data\":{\"image_id\":1}}");
        auto outcome = upload(raw.baseUrl() + "/api/answe/upload");
        QTRY_VERIFY_WITH_TIMEOUT(outcome->done(), 5000);
        QVERIFY(!outcome->answer);
        QCOMPARE(*outcome->failure, qint64(JXNetworkError::NetworkConnectionLost));
    }
};

QTEST_MAIN(TestUploadRoad)
#include "tst_upload_road.moc"
