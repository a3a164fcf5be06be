/*
 * Exercises a local HTTP test service and the stateful plan and water replies behind it. The route
 * tests start services, load or set replies and read them back over HTTP through fetch(), which
 * turns a failed request into a text that the comparison can show. The last two tests skip HTTP:
 * they build requests with as(), hand them to their own SampleState, with a chosen time where one
 * is needed, and read the JSON through body(). With the time as an argument, hours of a plan pass
 * without waiting.
 */
#include "core/JXDictionaryAccessors.h"
#include "fakes/FakeService.h"
#include "fakes/SampleState.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QTest>

namespace {
// Bytes that are not a JSON object give an empty object, so a broken reply appears as empty fields
// in the comparisons.
QJsonObject body(const FakeReply &reply)
{
    return QJsonDocument::fromJson(reply.body).object();
}

// The body of a GET, or the status text when it did not answer 200.
QByteArray fetch(const QString &url)
{
    // The manager is declared before the reply so that the reply is deleted first; in the other
    // order the manager would already have deleted its child.
    QNetworkAccessManager manager;
    QNetworkRequest request{QUrl(url)};
    request.setTransferTimeout(5000);
    std::unique_ptr<QNetworkReply> reply(manager.get(request));
    QSignalSpy finished(reply.get(), &QNetworkReply::finished);
    if (!finished.wait(5000))
        return "timeout";
    // With no HTTP answer at all, such as a refused connection, the attribute is empty and the
    // result reads "status 0".
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    return status == 200 ? reply->readAll() : "status " + QByteArray::number(status);
}

// A request of one user, with a form body when given.
FakeRequest as(const QByteArray &uid, const QByteArray &encoded = {})
{
    FakeRequest request;
    // The body decides the method: as("plans") is a GET, and adding a form makes it a POST.
    request.method = encoded.isEmpty() ? "GET" : "POST";
    request.headers.append({"uid", uid});
    request.body = encoded;
    return request;
}
} // namespace

// Qt Test fills the table for routesByQuery from the slot of the same name ending in _data, so the
// two must be renamed together.
class TestSampleServices final : public QObject
{
    Q_OBJECT

private slots:
    void everyRouteFileLoads();
    void routesByQuery_data();
    void routesByQuery();
    void plainReplyReplacesQueryReplies();
    void samplePlanDetailsByQuery();
    void environmentNamesAgreementPages();
    void planLifecycle();
    void waterCounts();
};

void TestSampleServices::everyRouteFileLoads()
{
    FakeServices services;
    QVERIFY(services.start());
    QVERIFY(services.loadSampleRoutes());
}

void TestSampleServices::routesByQuery_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("no query") << "" << QByteArray("plain");
    QTest::newRow("one pair") << "?id=12" << QByteArray("twelve");
    QTest::newRow("number in the file") << "?id=7" << QByteArray("seven");
    QTest::newRow("extra pairs") << "?type=1&id=12&x=" << QByteArray("twelve");
    // Three routes fit this request: the one without a query, the one with id and the one with id
    // and type. The two matching pairs beat one and none. The row above sends type=1, which rules
    // the last route out and leaves "twelve".
    QTest::newRow("most pairs win") << "?id=12&type=2" << QByteArray("twelve, type 2");
    QTest::newRow("other value") << "?id=13" << QByteArray("plain");
    // The route holds the decoded text, so the value has to be decoded before it is compared, and
    // %2B has to become a plus sign.
    QTest::newRow("encoded value") << "?id=%E5%8D%81%2B1" << QByteArray("encoded");
}

void TestSampleServices::routesByQuery()
{
    QFETCH(QString, query);
    QFETCH(QByteArray, expected);
    FakeService service;
    QVERIFY(service.start());
    // The plain route stands between the query routes and the most specific one comes after the
    // shorter one, so neither the first nor the last match in the list would satisfy every row.
    const QByteArray routes = R"([
        {"path": "/p", "query": {"id": "12"}, "contentType": "text/plain", "body": "twelve"},
        {"path": "/p", "contentType": "text/plain", "body": "plain"},
        {"path": "/p", "query": {"id": "12", "type": "2"}, "contentType": "text/plain", "body": "twelve, type 2"},
        {"path": "/p", "query": {"id": 7}, "contentType": "text/plain", "body": "seven"},
        {"path": "/p", "query": {"id": "十+1"}, "contentType": "text/plain", "body": "encoded"}
    ])";
    QVERIFY(service.loadRoutes(QJsonDocument::fromJson(routes).array()));
    QCOMPARE(fetch(service.baseUrl() + "/p" + query), expected);
}

void TestSampleServices::plainReplyReplacesQueryReplies()
{
    FakeService service;
    QVERIFY(service.start());
    service.setReply("GET", "/p", {{"id", "12"}}, FakeReply::raw("twelve", "text/plain"));
    QCOMPARE(fetch(service.baseUrl() + "/p?id=12"), QByteArray("twelve"));
    QCOMPARE(fetch(service.baseUrl() + "/p?id=1"), QByteArray("status 404"));
    // A reply set without a query drops the ones set with a query for the same path. A loaded
    // route list differs: in routesByQuery a plain entry after a query entry leaves it in place.
    service.setReply("GET", "/p", FakeReply::raw("any", "text/plain"));
    QCOMPARE(fetch(service.baseUrl() + "/p?id=12"), QByteArray("any"));
}

void TestSampleServices::samplePlanDetailsByQuery()
{
    FakeServices services;
    QVERIFY(services.start());
    QVERIFY(services.loadSampleRoutes());
    for (const QString id : {"12", "16", "22"}) {
        const QJsonObject reply =
            QJsonDocument::fromJson(fetch(services.data().baseUrl() + "/api/home/planDetail?type=0&id=" + id)).object();
        QCOMPARE(stringForKey(dictionaryForKey(reply, "data"), "id"), id);
    }
}

void TestSampleServices::environmentNamesAgreementPages()
{
    FakeServices services;
    QVERIFY(services.start());
    QVERIFY(services.loadSampleRoutes());
    // The environment receives base URLs, so the services have to be running by now.
    services.installEnvironment();
    QCOMPARE(qEnvironmentVariable("NOMVARA_DATA_URL"), services.data().baseUrl());
    QCOMPARE(qEnvironmentVariable("NOMVARA_ACCOUNT_URL"), services.account().baseUrl());
    for (const char *name : {"NOMVARA_AGREEMENT_URL", "NOMVARA_AGREEMENT2_URL"})
        QVERIFY(fetch(qEnvironmentVariable(name) + "/web/").contains("getUserId"));
    QVERIFY(fetch(qEnvironmentVariable("NOMVARA_AGREEMENT2_URL") + "/api/agreement/privacy").contains("<html"));
}

void TestSampleServices::planLifecycle()
{
    SampleState state;
    const FakeRequest me = as("plans");
    const QDateTime start(QDate(2024, 3, 5), QTime(20, 0));
    QVERIFY(stringForKey(body(state.currentPlan(me, start)), "code") != "200");
    QCOMPARE(stringForKey(body(state.currentPlan(me, start)), "message"), QString());

    // The fast starts at 20:00 for 14 hours and so ends at 10:00 the next day. One hour in, 3600
    // seconds have passed and 13 * 3600 remain.
    QCOMPARE(
        numberForKey(body(state.startPlan(as("plans", "plan_id=18&estimated_duration=14"), start)), "code").intValue(),
        200);
    const QJsonObject plan = dictionaryForKey(body(state.currentPlan(me, start.addSecs(3600))), "data");
    QCOMPARE(stringForKey(plan, "plan_id"), "18");
    QCOMPARE(stringForKey(plan, "type"), "1");
    QCOMPARE(stringForKey(plan, "current_duration"), "3600");
    QCOMPARE(stringForKey(plan, "current_remaining"), QString::number(13 * 3600));
    QCOMPARE(stringForKey(plan, "create_at"), "2024-03-05 20:00:00");
    QCOMPARE(stringForKey(plan, "estimated_end"), "2024-03-06 10:00:00");
    QCOMPARE(arrayForKey(plan, "weekly_json").size(), 7);
    QCOMPARE(arrayForKey(plan, "diet_plan").size(), 3);

    // Switching ends the fast after two of its 14 hours, yet the eating phase still gets the full
    // 24 - 14 = 10 hours, counted from the switch.
    QVERIFY(state.switchPhase(me, start.addSecs(7200)).status == 200);
    const QJsonObject eating = dictionaryForKey(body(state.currentPlan(me, start.addSecs(7200))), "data");
    QCOMPARE(stringForKey(eating, "type"), "2");
    QCOMPARE(stringForKey(eating, "current_remaining"), QString::number(10 * 3600));
    QVERIFY(dictionaryForKey(eating, "blood_glucose_status").isEmpty());
}

void TestSampleServices::waterCounts()
{
    SampleState state;
    const FakeRequest me = as("water");
    const QDateTime now(QDate(2024, 3, 5), QTime(9, 0));
    state.addWater(me, now);
    // Two cups of 250 make 500 of 2000, and the missing 1500 are 6 more cups.
    const QJsonObject two = dictionaryForKey(body(state.addWater(me, now)), "data");
    QCOMPARE(stringForKey(two, "finish_num"), "500");
    QCOMPARE(stringForKey(two, "water_total"), "2000");
    QCOMPARE(stringForKey(two, "need_num"), "6");
    FakeRequest remove = me;
    // The entry to delete is named by the id the service gave it, taken from the history in the
    // last reply.
    remove.rawQuery = "id=" + stringForKey(arrayForKey(two, "history_list").at(0), "id").toUtf8();
    QCOMPARE(stringForKey(dictionaryForKey(body(state.deleteWater(remove)), "data"), "finish_num"), "250");

    FakeRequest cup = me;
    // Only the cup size has a value here. It applies to later cups: the 250 already drunk stays,
    // and the next cup brings 250 + 300 = 550.
    cup.rawQuery = "water_total=&volume=300";
    QCOMPARE(state.updateWater(cup).status, 200);
    const QJsonObject three = dictionaryForKey(body(state.addWater(me, now)), "data");
    QCOMPARE(stringForKey(three, "finish_num"), "550");
    QCOMPARE(stringForKey(three, "volume"), "300");
}

QTEST_GUILESS_MAIN(TestSampleServices)
#include "tst_sample_services.moc"
