#include "core/JXDictionaryAccessors.h"
#include "tests/support/FakeService.h"
#include "tests/support/SampleState.h"

#include <QJsonDocument>
#include <QtTest>

namespace {
// A reply that is not a JSON object gives an empty object, so the lookups on it find nothing and
// the comparison fails there.
QJsonObject body(const FakeReply &reply)
{
    return QJsonDocument::fromJson(reply.body).object();
}

// The text must already be form-encoded, as it becomes the body unchanged.
FakeRequest form(const QByteArray &encoded)
{
    FakeRequest request;
    request.method = "POST";
    request.body = encoded;
    return request;
}
} // namespace

class TestSampleServices final : public QObject
{
    Q_OBJECT

private slots:
    void everyRouteFileLoads();
    void planLifecycle();
    void waterCounts();
};

void TestSampleServices::everyRouteFileLoads()
{
    FakeServices services;
    QVERIFY(services.start());
    QVERIFY(services.loadSampleRoutes());
}

void TestSampleServices::planLifecycle()
{
    SampleState state;
    const QDateTime start(QDate(2024, 3, 5), QTime(20, 0));
    // Before a plan starts the reply has a code other than 200 and no message text.
    QVERIFY(stringForKey(body(state.currentPlan(start)), "code") != "200");
    QCOMPARE(stringForKey(body(state.currentPlan(start)), "message"), QString());

    QCOMPARE(numberForKey(body(state.startPlan(form("plan_id=18&estimated_duration=14"), start)), "code").intValue(),
             200);
    // One hour into a 14-hour plan: 3600 seconds have passed and 13 hours remain. Starting at
    // 20:00, it ends at 10:00 the next day.
    const QJsonObject plan = dictionaryForKey(body(state.currentPlan(start.addSecs(3600))), "data");
    QCOMPARE(stringForKey(plan, "plan_id"), "18");
    QCOMPARE(stringForKey(plan, "type"), "1");
    QCOMPARE(stringForKey(plan, "current_duration"), "3600");
    QCOMPARE(stringForKey(plan, "current_remaining"), QString::number(13 * 3600));
    QCOMPARE(stringForKey(plan, "create_at"), "2024-03-05 20:00:00");
    QCOMPARE(stringForKey(plan, "estimated_end"), "2024-03-06 10:00:00");
    QCOMPARE(arrayForKey(plan, "weekly_json").size(), 7);
    QCOMPARE(arrayForKey(plan, "diet_plan").size(), 3);

    // The switch comes after two hours, long before the 14 are over. The type goes from 1 to 2,
    // and the time left is the rest of a day, 24 - 14 = 10 hours, counted from the switch.
    QVERIFY(state.switchPhase(start.addSecs(7200)).status == 200);
    const QJsonObject eating = dictionaryForKey(body(state.currentPlan(start.addSecs(7200))), "data");
    QCOMPARE(stringForKey(eating, "type"), "2");
    QCOMPARE(stringForKey(eating, "current_remaining"), QString::number(10 * 3600));
    QVERIFY(dictionaryForKey(eating, "blood_glucose_status").isEmpty());
}

void TestSampleServices::waterCounts()
{
    SampleState state;
    const QDateTime now(QDate(2024, 3, 5), QTime(9, 0));
    state.addWater(now);
    // The second call's reply covers both drinks: the count is 2 and the total 500, so each adds
    // 250.
    const QJsonObject two = dictionaryForKey(body(state.addWater(now)), "data");
    QCOMPARE(stringForKey(two, "finish_num"), "2");
    QCOMPARE(stringForKey(two, "water_total"), "500");
    FakeRequest remove;
    // The id is taken from the reply and goes in the query string, not the body. Deleting that one
    // entry brings the count from 2 back to 1.
    remove.rawQuery = "id=" + stringForKey(arrayForKey(two, "history_list").at(0), "id").toUtf8();
    QCOMPARE(stringForKey(dictionaryForKey(body(state.deleteWater(remove)), "data"), "finish_num"), "1");
}

QTEST_GUILESS_MAIN(TestSampleServices)
#include "tst_sample_services.moc"
