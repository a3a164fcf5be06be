// The headerless roads: overlay, toasts, the caller's lifetime, the upload's silent codes, the
// outside suggestion service's own answer shape and the download into the caches folder.
#include "core/AppSettings.h"
#include "core/JXNetworkError.h"
#include "fakes/FakeService.h"
#include "kept/core/JXHeaderlessRoads.h"
#include "tests/support/NetworkIdle.h"
#include "tests/support/RecordingFeedback.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QTest>

#include <memory>
#include <optional>

namespace {
// Travels through the data tables as an int and is cast back inside each test.
enum class Road { Get, Post, Upload };

const char *roadName(Road road)
{
    return road == Road::Get ? "get" : road == Road::Post ? "post" : "upload";
}

// An upload is a POST on the wire, so its fake reply has to be registered under that method.
QByteArray methodOf(Road road)
{
    return road == Road::Get ? "GET" : "POST";
}

// What the callbacks left behind. A slot stays empty until its callback runs, so a test can tell
// which of the three was called, or that none was.
struct Outcome
{
    std::optional<JXResponseModel> success;
    std::optional<JXResponseModel> failure;
    std::optional<QJsonValue> raw;
    // Tests whether a slot is filled and not what it holds, so a raw JSON null still counts as an
    // answer.
    bool done() const { return success || failure || raw; }
};
} // namespace

class TestHeaderlessRoads final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_services.start());
        m_services.installEnvironment();
    }

    // The feedback recorder and the fake services live as long as the test object. Without this
    // reset, counts such as loadingShown would add up from row to row and old routes would still
    // answer.
    void init()
    {
        m_feedback.reset();
        m_services.data().clearRequests();
        m_services.data().clearRoutes();
    }

    // Runs after each row, including one that failed halfway. Stalled replies are released first
    // because a held one would keep the network from going idle, and the hides are counted last so
    // that late ones are included.
    void cleanup()
    {
        m_services.data().releaseStalled();
        QVERIFY(waitForNetworkIdle());
        QCOMPARE(m_feedback.strayHides, 0);
    }

    // The toast column is true for one combination: GET or POST, a refused code and a non-empty
    // message.
    void answersAndToasts_data()
    {
        QTest::addColumn<int>("road");
        QTest::addColumn<qint64>("code");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("toast");
        for (Road road : {Road::Get, Road::Post}) {
            QTest::addRow("%s: accepted", roadName(road)) << int(road) << qint64(200) << QStringLiteral("好") << false;
            QTest::addRow("%s: refused with a message", roadName(road))
                << int(road) << qint64(500) << QStringLiteral("服务繁忙") << true;
            QTest::addRow("%s: refused without a message", roadName(road))
                << int(road) << qint64(500) << QString() << false;
        }
        // The upload never shows a toast.
        QTest::addRow("upload: refused with a message")
            << int(Road::Upload) << qint64(500) << QStringLiteral("服务繁忙") << false;
    }

    // A parsed answer goes to success whatever its code; a refused one with a message shows it.
    void answersAndToasts()
    {
        QFETCH(int, road);
        QFETCH(qint64, code);
        QFETCH(QString, message);
        QFETCH(bool, toast);
        m_services.data().setReply(methodOf(Road(road)), "/api/x",
                                   FakeReply::envelope(code, message, QJsonObject{{"a", 1}}));
        const Outcome outcome = call(Road(road), m_services.data().baseUrl() + "/api/x", {{"k", "值"}});
        QVERIFY(outcome.success);
        QVERIFY(!outcome.failure);
        QCOMPARE(outcome.success->code, code);
        QCOMPARE(outcome.success->msg, message);
        // Comparing the whole list also catches a toast shown twice.
        QCOMPARE(m_feedback.errors, toast ? QStringList{message} : QStringList{});
        const FakeRequest request = m_services.data().lastTo("/api/x");
        QCOMPARE(request.method, methodOf(Road(road)));
        if (Road(road) == Road::Get) {
            QCOMPARE(request.query().value("k"), QStringLiteral("值"));
        } else if (Road(road) == Road::Post) {
            QCOMPARE(request.form().value("k"), QStringLiteral("值"));
        } else {
            QMap<QByteArray, QByteArray> parts;
            for (const FakePart &part : request.parts)
                parts.insert(part.name, part.data);
            // "123" is the name of the file part, and its 16 bytes are the ones start() passes in.
            // With the whole map compared, an unexpected part name fails just as a missing one
            // does.
            QCOMPARE(parts, (QMap<QByteArray, QByteArray>{{"k", QStringLiteral("值").toUtf8()},
                                                          {"123", QByteArray(16, 'f')}}));
        }
    }

    // Two roads, with and without overlay, answered or failing: eight rows. The upload is left out
    // because uploadFile takes no loading flag.
    void overlay_data()
    {
        QTest::addColumn<int>("road");
        QTest::addColumn<bool>("loading");
        QTest::addColumn<bool>("fails");
        for (Road road : {Road::Get, Road::Post}) {
            for (bool loading : {false, true}) {
                for (bool fails : {false, true}) {
                    QTest::addRow("%s: %s, %s", roadName(road), loading ? "overlay" : "no overlay",
                                  fails ? "transport failure" : "answer")
                        << int(road) << loading << fails;
                }
            }
        }
    }

    // The picture overlay when asked for, hidden by its own handle on an answer and on a failure.
    void overlay()
    {
        QFETCH(int, road);
        QFETCH(bool, loading);
        QFETCH(bool, fails);
        m_services.data().setReply(methodOf(Road(road)), "/api/x", FakeReply::envelope(200));
        // The failing rows use a plain http URL outside the fake services and must end as
        // UnsupportedURL, so the reply registered above plays no part in them.
        const QString url = fails ? QStringLiteral("http://192.0.2.10/api/x") : m_services.data().baseUrl() + "/api/x";
        const Outcome outcome = call(Road(road), url, {}, loading);
        QCOMPARE(bool(outcome.failure), fails);
        // The comparison before this leaves the test on a mismatch, so the failure record is known
        // to exist when it is read.
        if (fails)
            QCOMPARE(outcome.failure->code, qint64(JXNetworkError::UnsupportedURL));
        // Read straight after call() returns, so the overlay must already be gone by the time the
        // caller has its answer.
        QCOMPARE(m_feedback.loadingShown, loading ? 1 : 0);
        QCOMPARE(m_feedback.loadingHidden, loading ? 1 : 0);
        QVERIFY(m_feedback.visible.isEmpty());
        QVERIFY(m_feedback.errors.isEmpty());
    }

    void goneCallerHearsNothing_data()
    {
        QTest::addColumn<int>("road");
        QTest::addColumn<bool>("fails");
        for (Road road : {Road::Get, Road::Post, Road::Upload}) {
            QTest::addRow("%s: answer", roadName(road)) << int(road) << false;
            QTest::addRow("%s: transport failure", roadName(road)) << int(road) << true;
        }
    }

    // A caller destroyed before the answer gets no callback and no toast; the overlay still goes.
    void goneCallerHearsNothing()
    {
        QFETCH(int, road);
        QFETCH(bool, fails);
        // The answered rows carry a refused code with a message, which on GET and POST would raise
        // a toast for a living caller. The empty error list below therefore shows that the
        // caller's lifetime was respected.
        FakeReply held = fails ? FakeReply::raw("", "text/plain", 503)
                               : FakeReply::envelope(500, QStringLiteral("服务繁忙"), QJsonObject{{"a", 1}});
        // Holds the reply back until releaseStalled(), so that the caller can be destroyed while
        // the request is still in flight.
        held.stall = true;
        m_services.data().setReply(methodOf(Road(road)), "/api/slow", held);
        auto caller = std::make_unique<QObject>();
        auto outcome = std::make_shared<Outcome>();
        start(Road(road), m_services.data().baseUrl() + "/api/slow", {}, true, caller.get(), outcome);
        // The request must have arrived before the caller goes, otherwise the row would cover a
        // request that was never sent.
        QVERIFY(m_services.data().waitForRequests(1));
        caller.reset();
        m_services.data().releaseStalled();
        QVERIFY(waitForNetworkIdle());
        // Delivers what is still queued once the network is idle, so a late callback would show up
        // before the checks.
        QCoreApplication::processEvents();
        QVERIFY(!outcome->done());
        QVERIFY(m_feedback.errors.isEmpty());
        // Compared with each other and not with 1, because the upload ignores the loading flag
        // given to start().
        QCOMPARE(m_feedback.loadingHidden, m_feedback.loadingShown);
        QVERIFY(m_feedback.visible.isEmpty());
    }

    // A null context means that no lifetime is tied to the request. It must not be mistaken for a
    // caller that has been destroyed.
    void nullCallerAlwaysHears()
    {
        m_services.data().setReply("GET", "/api/x", FakeReply::envelope(200));
        auto outcome = std::make_shared<Outcome>();
        start(Road::Get, m_services.data().baseUrl() + "/api/x", {}, false, nullptr, outcome);
        QTRY_VERIFY(outcome->done());
        QVERIFY(outcome->success);
    }

    // Text is read as its number, so "200" calls back and "-3" stays silent. The row for -1 shows
    // that silence belongs to particular codes and not to negative ones in general.
    void uploadCodesThatCallNothing_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("called");
        QTest::newRow("200") << QByteArray(R"({"code":200})") << true;
        QTest::newRow("500") << QByteArray(R"({"code":500,"message":"no"})") << true;
        QTest::newRow("-1") << QByteArray(R"({"code":-1})") << true;
        QTest::newRow("\"200\" as text") << QByteArray(R"({"code":"200"})") << true;
        QTest::newRow("null") << QByteArray(R"({"code":null})") << false;
        QTest::newRow("absent") << QByteArray(R"({"message":"no code"})") << false;
        QTest::newRow("not an object") << QByteArray(R"([1,2])") << false;
        QTest::newRow("-2") << QByteArray(R"({"code":-2})") << false;
        QTest::newRow("-3") << QByteArray(R"({"code":-3})") << false;
        QTest::newRow("\"-3\" as text") << QByteArray(R"({"code":"-3"})") << false;
    }

    // An upload answer whose code is null, -2 or -3 calls nothing (neither callback).
    void uploadCodesThatCallNothing()
    {
        QFETCH(QByteArray, body);
        QFETCH(bool, called);
        m_services.data().setReply("POST", "/api/up", FakeReply::raw(body));
        auto outcome = std::make_shared<Outcome>();
        // Uses start() and not call(), which would wait its full ten seconds in the silent rows.
        start(Road::Upload, m_services.data().baseUrl() + "/api/up", {}, false, &m_screen, outcome);
        // Seeing the request first makes sure the idle wait that follows covers its answer.
        QVERIFY(m_services.data().waitForRequests(1));
        QVERIFY(waitForNetworkIdle());
        QCoreApplication::processEvents();
        QCOMPARE(bool(outcome->success), called);
        QVERIFY(!outcome->failure);
        QCOMPARE(m_feedback.loadingShown, 0);
        QVERIFY(m_feedback.errors.isEmpty());
    }

    // An HTTP error status is a transport failure, unlike a refused code inside a readable answer,
    // which goes to success.
    void uploadTransportFailureGoesToFailure()
    {
        m_services.data().setReply("POST", "/api/up", FakeReply::raw("", "text/plain", 503));
        const Outcome outcome = call(Road::Upload, m_services.data().baseUrl() + "/api/up", {});
        QVERIFY(outcome.failure);
        QCOMPARE(outcome.failure->code, qint64(JXNetworkError::BadServerResponse));
        QVERIFY(!outcome.success);
    }

    // The outside place-suggestion service answers in its own shape: handed over as parsed, never
    // as a record and never as a toast.
    void suggestionsArriveAsParsed()
    {
        const QByteArray path = "/place_abroad/v1/suggestion";
        // On an ordinary GET, a code of 500 with a message gives a success record and a toast.
        // Here the same fields must fill only the raw slot.
        m_services.data().setReply("GET", path, FakeReply::raw(R"({"code":500,"message":"x","list":[1]})"));
        auto outcome = std::make_shared<Outcome>();
        start(Road::Get, m_services.data().baseUrl() + path, {{"q", "巴黎"}}, true, &m_screen, outcome);
        QTRY_VERIFY(outcome->done());
        QVERIFY(outcome->raw);
        QVERIFY(!outcome->success);
        QCOMPARE(outcome->raw->toObject().value("list").toArray().size(), 1);
        QVERIFY(m_feedback.errors.isEmpty());
        QCOMPARE(m_feedback.loadingShown, 1);
        QCOMPARE(m_feedback.loadingHidden, 1);
    }

    void downloadSavesIntoTheCaches()
    {
        const QByteArray body("%PDF- not really");
        m_services.data().setReply("GET", "/files/report.pdf", FakeReply::raw(body, "application/pdf"));
        QString path;
        // Starts at a value that is neither success nor the expected failure, so the 0 below has
        // to come from the callback.
        qint64 error = -1;
        download(m_services.data().baseUrl() + "/files/report.pdf", &path, &error);
        QCOMPARE(error, 0);
        // The file takes the last segment of the URL as its name: /files/report.pdf ends up as
        // caches/report.pdf under the home directory.
        QCOMPARE(path, QDir(AppSettings::homeDirectory()).filePath("caches/report.pdf"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), body);
    }

    // A refused download is told apart from a saved one only by its code (Unknown for a status).
    void downloadFailureHasItsCode()
    {
        m_services.data().setReply("GET", "/files/gone.pdf", FakeReply::raw("", "text/plain", 404));
        // Filled beforehand so that the empty path checked below proves the callback overwrote it.
        QString path = QStringLiteral("unchanged");
        qint64 error = -1;
        download(m_services.data().baseUrl() + "/files/gone.pdf", &path, &error);
        QCOMPARE(error, qint64(JXNetworkError::Unknown));
        QVERIFY(path.isEmpty());
    }

private:
    // Starts a request for the living m_screen and runs the event loop until a callback arrives,
    // for at most ten seconds. A timeout only logs a warning and returns an Outcome with all slots
    // empty, so the test's own check on the slot it expects is what fails.
    Outcome call(Road road, const QString &url, const JXParameters &parameters, bool loading = false)
    {
        auto outcome = std::make_shared<Outcome>();
        start(road, url, parameters, loading, &m_screen, outcome);
        if (!QTest::qWaitFor([&] { return outcome->done(); }, 10'000))
            qWarning("no answer from %s", qPrintable(url));
        return *outcome;
    }

    // Sends the request without waiting. The callbacks share ownership of the outcome, so one that
    // arrives after the test has moved on still writes to live memory. The loading flag reaches
    // GET and POST only, and the raw slot can be filled by GET alone.
    void start(Road road, const QString &url, const JXParameters &parameters, bool loading, QObject *context,
               const std::shared_ptr<Outcome> &outcome)
    {
        auto ok = [outcome](const JXResponseModel &m) { outcome->success = m; };
        auto fail = [outcome](const JXResponseModel &m) { outcome->failure = m; };
        switch (road) {
        case Road::Get:
            JXHeaderlessRoads::GET(
                url, loading, parameters, context, ok, [outcome](const QJsonValue &v) { outcome->raw = v; }, fail);
            break;
        case Road::Post:
            JXHeaderlessRoads::POST(url, loading, parameters, context, ok, fail);
            break;
        case Road::Upload:
            // These 16 bytes are what answersAndToasts() expects in the file part, so change both
            // together.
            JXHeaderlessRoads::uploadFile(url, QByteArray(16, 'f'), parameters, context, ok, fail);
            break;
        }
    }

    // Waits for the callback, which writes straight into the caller's variables. A timeout returns
    // from this helper only; the test then goes on and fails on the untouched error value.
    void download(const QString &url, QString *path, qint64 *error)
    {
        bool done = false;
        JXHeaderlessRoads::download(url, [&](const QString &filePath, qint64 errorCode) {
            done = true;
            *path = filePath;
            *error = errorCode;
        });
        QTRY_VERIFY_WITH_TIMEOUT(done, 10'000);
    }

    FakeServices m_services;
    RecordingFeedback m_feedback{RecordingFeedback::Install::Yes};
    // The caller that stays alive: it lasts as long as the test object, so requests made for it
    // are not dropped for want of a context.
    QObject m_screen;
};

QTEST_MAIN(TestHeaderlessRoads)
#include "tst_headerless_roads.moc"
