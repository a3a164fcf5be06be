/*
 * Checks the clock behind the home tab's ring without a window or a real timer. A test turns a
 * JSON reply into a `PlanEntity`, hands it to `RingClockModel::update` with a time in
 * milliseconds, then moves time by passing later instants to `tick`. The model counts whole
 * seconds from the instant of the last update, and `tick` returns true when the remaining time
 * runs out, which asks the caller to reload. Separate tests cover the point at the end of the arc
 * and the system clock that supplies real instants.
 */
#include "core/Clock.h"
#include "home/RingClockModel.h"
#include "home/RingGeometry.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>
#include <cmath>
#include <limits>
#include <numbers>
#include <time.h>

namespace {
// Text that is not valid JSON would give an empty object here, the same as the reply "{}", so a
// typing slip in a test's JSON does not fail by itself.
PlanEntity entity(const char *json)
{
    return PlanEntity(QJsonDocument::fromJson(json).object());
}
} // namespace

// Each test builds its own model, so nothing carries over from one to the next.
class TestRingClock final : public QObject
{
    Q_OBJECT

private slots:
    void timeFormatted_data();
    void timeFormatted();
    void branches_data();
    void branches();
    void branchCCaptionFollowsNewReply();
    void countsOverAMinuteAndReloadsOnceAtZero();
    void skippedTicksStillReloadOnce();
    void neverReloadsForAPhaseThatStartedAtZero();
    void plannedEndIsNotOverwrittenByTicks();
    void secondUpdateRestartsCounters();
    void shortTimeTexts();
    void marksRebuiltOnlyWhenTheyChange();
    void arcEndPoint_data();
    void arcEndPoint();
    void absurdCountersCountAsMissing_data();
    void absurdCountersCountAsMissing();
    void countersSaturate();
    void nextTickOnTheWholeSecond_data();
    void nextTickOnTheWholeSecond();
    void systemClockCountsSuspendedTime();
};

void TestRingClock::timeFormatted_data()
{
    QTest::addColumn<qint64>("seconds");
    QTest::addColumn<QString>("text");
    // Hours are not wrapped at a day and may take more than two digits. A negative time has one
    // sign in front and its fields are those of the magnitude: -61 is one minute and one second.
    QTest::newRow("zero") << qint64(0) << "00:00:00";
    QTest::newRow("hms") << qint64(3725) << "01:02:05";
    QTest::newRow("hundred hours") << qint64(360000) << "100:00:00";
    QTest::newRow("minus one minute one") << qint64(-61) << "-00:01:01";
    QTest::newRow("minus five minutes") << qint64(-300) << "-00:05:00";
    QTest::newRow("minus one") << qint64(-1) << "-00:00:01";
    // The magnitude of this value does not fit in a qint64, so plain negation would overflow
    // before the split into hours, minutes and seconds.
    QTest::newRow("int64 min") << std::numeric_limits<qint64>::min() << "-2562047788015215:30:08";
}

void TestRingClock::timeFormatted()
{
    QFETCH(qint64, seconds);
    QFETCH(QString, text);
    QCOMPARE(RingClockModel::timeFormatted(seconds), text);
}

void TestRingClock::branches_data()
{
    // The columns after `reply` are the texts, visibility and colour expected right after the
    // update, before any tick. Rows with mod "1" show the times and the button, those with mod "2"
    // hide both, and plan 17 also hides the remaining row. Orange, #FFAA47, needs both mod "1" and
    // type "1".
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QString>("eatLabel");
    QTest::addColumn<QString>("eatTime");
    QTest::addColumn<QString>("shengyuLable");
    QTest::addColumn<QString>("shengyuTime");
    QTest::addColumn<bool>("remainingVisible");
    QTest::addColumn<bool>("timesVisible");
    QTest::addColumn<bool>("buttonVisible");
    QTest::addColumn<QString>("buttonColor");
    QTest::addColumn<double>("progress");

    // Counters may come as text: "3725" is read as 3725 seconds, one hour, two minutes and five
    // seconds.
    QTest::newRow("B fasting, running, texts")
        << QByteArray(R"({"plan_id":"3","mod":"1","type":"1","button":"开始进食","current_duration":"3725",
            "current_remaining":"600","current_time_dot":"0.5","create_at":"2024-03-01 08:00:00",
            "estimated_end":"2024-03-02 00:00:00"})")
        << "断食时间"
        << "01:02:05"
        << "剩余时间"
        << "00:10:00" << true << true << true << "#FFAA47" << 0.5;
    // The same fields as plain numbers. The progress is rounded to two decimals, so 0.4567 becomes
    // 0.46.
    QTest::newRow("B eating, numbers")
        << QByteArray(R"({"plan_id":3,"mod":1,"type":2,"button":"开始断食","current_duration":60,
            "current_remaining":7200,"current_time_dot":0.4567})")
        << "进食时间"
        << "00:01:00"
        << "剩余时间"
        << "02:00:00" << true << true << true << "#27CE99" << 0.46;
    // With mod "1" a dot of one or more marks the end as passed. The row then shows the clock part
    // of `estimated_end` in place of the -300 seconds, and the progress stops at 1.
    QTest::newRow("B fasting, end passed")
        << QByteArray(R"({"mod":"1","type":"1","current_duration":"57600","current_remaining":"-300",
            "current_time_dot":"1.02","estimated_end":"2024-03-01 23:55:00"})")
        << "断食时间"
        << "16:00:00"
        << "断食本应结束于"
        << "23:55:00" << true << true << true << "#FFAA47" << 1.0;
    // A dot of exactly 1 already counts as passed, and a missing duration counts as zero.
    QTest::newRow("B eating, end passed")
        << QByteArray(R"({"mod":"1","type":"2","current_time_dot":1,"estimated_end":"2024-03-01 12:00:00"})")
        << "进食时间"
        << "00:00:00"
        << "进食本应结束于"
        << "12:00:00" << true << true << true << "#27CE99" << 1.0;
    // The counter is negative but the dot is still below one, and with mod "1" the dot decides.
    // The caption stays and the time is shown with its sign.
    QTest::newRow("B negative remaining, dot below one")
        << QByteArray(R"({"mod":"1","type":"1","current_remaining":-300,"current_time_dot":"0.99"})") << "断食时间"
        << "00:00:00"
        << "剩余时间"
        << "-00:05:00" << true << true << true << "#FFAA47" << 0.99;
    QTest::newRow("C fasting, running")
        << QByteArray(R"({"mod":"2","type":"1","current_duration":"10","current_remaining":"20",
            "current_time_dot":"0.25"})")
        << "断食时间"
        << "00:00:10"
        << "剩余时间"
        << "00:00:20" << true << false << false << "#27CE99" << 0.25;
    // Without mod "1" the caption follows the counter instead: it changes when the remaining time
    // is zero or less.
    QTest::newRow("C fasting, end passed")
        << QByteArray(R"({"mod":"2","type":"1","current_remaining":"-300","current_time_dot":"1",
            "estimated_end":"2024-03-01 20:00:00"})")
        << "断食时间"
        << "00:00:00"
        << "断食本应结束于"
        << "20:00:00" << true << false << false << "#27CE99" << 1.0;
    // mod "1" says the user ends the phase, whatever the plan: the button shows.
    QTest::newRow("plan 17 fasting, mod 1")
        << QByteArray(R"({"plan_id":"17","mod":"1","type":"1","button":"x","current_duration":"90",
            "current_remaining":"30","current_time_dot":"0.3"})")
        << "断食持续时间"
        << "00:01:30"
        << "剩余时间"
        << "00:00:00" << false << false << true << "#FFAA47" << 0.3;
    // Same reply as above except for mod, which alone takes away the button and the orange.
    QTest::newRow("plan 17 fasting, mod 2")
        << QByteArray(R"({"plan_id":"17","mod":"2","type":"1","button":"x","current_duration":"90",
            "current_remaining":"30","current_time_dot":"0.3"})")
        << "断食持续时间"
        << "00:01:30"
        << "剩余时间"
        << "00:00:00" << false << false << false << "#27CE99" << 0.3;
    // The plan is recognised by a number as well as by text. The missing dot gives the smallest
    // progress, 0.0001, not zero.
    QTest::newRow("plan 17 eating, number id")
        << QByteArray(R"({"plan_id":17,"type":"2","current_duration":5})") << "进食持续时间"
        << "00:00:05"
        << "剩余时间"
        << "00:00:00" << false << false << false << "#27CE99" << 0.0001;
    // Wrong types must not break the display. The value true is read as one second, text that is
    // no number as zero, and an end too short to hold a time as no time.
    QTest::newRow("bad data")
        << QByteArray(R"({"plan_id":[1],"mod":{},"type":null,"current_duration":"abc","current_remaining":true,
            "current_time_dot":"x1","create_at":5,"estimated_end":"short"})")
        << "进食时间"
        << "00:00:00"
        << "剩余时间"
        << "00:00:01" << true << false << false << "#27CE99" << 0.0001;
    // With no counter the remaining time is zero, so the caption says the end has passed, but
    // there is no planned end to show beside it.
    QTest::newRow("empty reply") << QByteArray("{}") << "进食时间"
                                 << "00:00:00"
                                 << "进食本应结束于"
                                 << "" << true << false << false << "#27CE99" << 0.0001;
    // A dot of 7.5 would mean a passed end under mod "1". Here 9 seconds remain, so only the
    // progress is limited.
    QTest::newRow("progress above one clamped")
        << QByteArray(R"({"mod":"2","type":"1","current_remaining":9,"current_time_dot":"7.5"})") << "断食时间"
        << "00:00:00"
        << "剩余时间"
        << "00:00:09" << true << false << false << "#27CE99" << 1.0;
    QTest::newRow("negative progress clamped")
        << QByteArray(R"({"mod":"2","type":"1","current_remaining":9,"current_time_dot":-0.5})") << "断食时间"
        << "00:00:00"
        << "剩余时间"
        << "00:00:09" << true << false << false << "#27CE99" << 0.0001;
}

void TestRingClock::branches()
{
    QFETCH(QByteArray, reply);
    RingClockModel model;
    // The update alone has to fill the display, so the ring is right before its first tick.
    model.update(entity(reply.constData()), 0);
    const RingClockModel::Display &d = model.display();
    QTEST(d.eatLabel, "eatLabel");
    QTEST(d.eatTime, "eatTime");
    QTEST(d.shengyuLable, "shengyuLable");
    QTEST(d.shengyuTime, "shengyuTime");
    QTEST(d.remainingVisible, "remainingVisible");
    QTEST(d.timesVisible, "timesVisible");
    QTEST(d.buttonVisible, "buttonVisible");
    QTEST(d.buttonColor, "buttonColor");
    QFETCH(double, progress);
    // The tolerance is absolute and far below the smallest progress, so 0.0001 and 0 cannot be
    // confused.
    QVERIFY2(std::abs(model.progress() - progress) < 1e-9, qPrintable(QString::number(model.progress())));
}

void TestRingClock::branchCCaptionFollowsNewReply()
{
    // The caption comes from the new reply alone, not from what the counter held before.
    RingClockModel model;
    const char *past = R"({"mod":"2","type":"1","current_remaining":-300,"estimated_end":"2024-03-01 20:00:00"})";
    model.update(entity(past), 0);
    QCOMPARE(model.display().shengyuLable, QStringLiteral("断食本应结束于"));
    // The count starts at the instant given with this reply, so all 100 seconds are still there:
    // 00:01:40.
    model.update(entity(R"({"mod":"2","type":"2","current_remaining":100})"), 1000);
    QCOMPARE(model.display().shengyuLable, QStringLiteral("剩余时间"));
    QCOMPARE(model.display().shengyuTime, QStringLiteral("00:01:40"));

    // Plan 17 keeps the button as the previous reply set it; a later branch B shows all rows again.
    model.update(entity(R"({"mod":"1","type":"1","button":"开始进食","current_remaining":100})"), 0);
    // This reply has no button text and its mod would hide the button, yet both stay as the reply
    // before it left them.
    model.update(entity(R"({"plan_id":"17","mod":"2","type":"2"})"), 0);
    QVERIFY(model.display().buttonVisible);
    QCOMPARE(model.display().buttonTitle, QStringLiteral("开始进食"));
    // With the remaining row hidden the caption moves to the centred position. The next mod "1"
    // reply has to move it back.
    QCOMPARE(model.display().captionTop, RingClockModel::centredCaptionTop);
    model.update(entity(R"({"mod":"1","type":"2","button":"开始断食"})"), 0);
    QCOMPARE(model.display().captionTop, RingClockModel::defaultCaptionTop);
    QVERIFY(model.display().remainingVisible && model.display().timesVisible);
    QCOMPARE(model.display().buttonTitle, QStringLiteral("开始断食"));
}

void TestRingClock::countsOverAMinuteAndReloadsOnceAtZero()
{
    RingClockModel model;
    // A start other than zero shows that the model counts from the update and not from the clock's
    // own origin.
    const qint64 t0 = 5'000'000;
    model.update(entity(R"({"mod":"1","type":"1","current_duration":"100","current_remaining":"30",
                            "current_time_dot":"0.9"})"),
                 t0);
    int reloads = 0;
    int reloadSecond = -1;
    // The ticks come 0, 37 or 74 ms late in turn. Because each one counts from the start of the
    // phase and not from the tick before, the delays do not add up.
    for (int s = 1; s <= 60; ++s) {
        // Timer jitter: a tick a little late never shifts the count.
        if (model.tick(t0 + s * 1000 + (s % 3) * 37)) {
            ++reloads;
            reloadSecond = s;
        }
        QCOMPARE(model.elapsed(), 100 + s);
        QCOMPARE(model.remaining(), 30 - s);
        QCOMPARE(model.display().eatTime, RingClockModel::timeFormatted(100 + s));
        if (s == 29)
            QCOMPARE(model.display().shengyuTime, QStringLiteral("00:00:01"));
    }
    QCOMPARE(reloads, 1);
    // The reload is asked for at the second in which 30 - s reaches zero, not one later, and the
    // 30 ticks that follow stay silent.
    QCOMPARE(reloadSecond, 30);
    QCOMPARE(model.display().eatTime, QStringLiteral("00:02:40"));
    // After the end the remaining row is left for the reload to replace.
    QCOMPARE(model.display().shengyuTime, QStringLiteral("00:00:00"));
}

// The report depends on crossing zero between two ticks, not on hitting it exactly. From 5
// seconds, the tick at 2000 leaves 3 and the one at 9000 leaves -4.
void TestRingClock::skippedTicksStillReloadOnce()
{
    RingClockModel model;
    model.update(entity(R"({"mod":"2","type":"1","current_duration":0,"current_remaining":5})"), 0);
    QVERIFY(!model.tick(2000));
    QCOMPARE(model.remaining(), 3);
    // The process stalled for a while: the next tick jumps past zero and still reports it.
    QVERIFY(model.tick(9000));
    QCOMPARE(model.remaining(), -4);
    QCOMPARE(model.elapsed(), 9);
    // Once reported, the end stays reported until the next update, however far the time runs on.
    QVERIFY(!model.tick(10000));
    QVERIFY(!model.tick(70000));
    // A tick twice in the same second changes nothing.
    QVERIFY(!model.tick(70400));
    QCOMPARE(model.elapsed(), 70);
}

void TestRingClock::neverReloadsForAPhaseThatStartedAtZero()
{
    // All four replies start with no time left: zero, negative, negative text, and missing. If a
    // tick reported them, a service that kept sending the same reply would be asked again every
    // second.
    for (const char *json : {R"({"mod":"2","current_remaining":0})", R"({"mod":"1","current_remaining":-20})",
                             R"({"plan_id":"17","current_remaining":"-1"})", "{}"}) {
        RingClockModel model;
        model.update(entity(json), 1000);
        for (int s = 1; s <= 30; ++s)
            QVERIFY2(!model.tick(1000 + s * 1000), json);
    }
    RingClockModel fresh;
    QVERIFY(!fresh.tick(1000)); // no reply yet: nothing to count
    QVERIFY(!fresh.hasData());
}

void TestRingClock::plannedEndIsNotOverwrittenByTicks()
{
    RingClockModel model;
    // Inconsistent reply: dot says the end passed while the counter still has time left.
    model.update(entity(R"({"mod":"1","type":"1","current_remaining":50,"current_time_dot":"1",
                            "estimated_end":"2024-03-01 20:00:00"})"),
                 0);
    // The counter goes on from 50 to 40 underneath. Only the elapsed row may be rewritten, because
    // the other one holds a clock time.
    for (int s = 1; s <= 10; ++s)
        model.tick(s * 1000);
    QCOMPARE(model.display().shengyuTime, QStringLiteral("20:00:00"));
    QCOMPARE(model.display().eatTime, QStringLiteral("00:00:10"));
}

void TestRingClock::secondUpdateRestartsCounters()
{
    RingClockModel model;
    model.update(entity(R"({"mod":"2","current_duration":10,"current_remaining":100})"), 0);
    model.tick(5000);
    QCOMPARE(model.elapsed(), 15);
    // The second reply comes between two whole seconds of the first. The tick at 6300 is exactly
    // one second after it, which gives 501 and 39, and nothing of the old 15 and 95 remains.
    model.update(entity(R"({"mod":"2","current_duration":500,"current_remaining":40})"), 5300);
    QCOMPARE(model.display().eatTime, QStringLiteral("00:08:20"));
    model.tick(6300);
    QCOMPARE(model.elapsed(), 501);
    QCOMPARE(model.remaining(), 39);
}

void TestRingClock::shortTimeTexts()
{
    QCOMPARE(PlanEntity::clockPart(QStringLiteral("2024-03-01 08:00:00")), QStringLiteral("08:00:00"));
    // The clock part is whatever follows the first eleven characters, the date and one space.
    // Nothing after them, or a shorter text, gives an empty string.
    QCOMPARE(PlanEntity::clockPart(QStringLiteral("2024-03-01 ")), QString());
    QCOMPARE(PlanEntity::clockPart(QStringLiteral("08:00")), QString());
    QCOMPARE(PlanEntity::clockPart(QString()), QString());
    RingClockModel model;
    model.update(entity(R"({"mod":"1","create_at":"2024","estimated_end":"2024-03-01 9"})"), 0);
    QCOMPARE(model.display().startTime, QString());
    // The part after the date is not checked as a time, so a lone "9" is shown as it came.
    QCOMPARE(model.display().endTime, QStringLiteral("9"));
}

void TestRingClock::marksRebuiltOnlyWhenTheyChange()
{
    const char *one = R"({"mod":"1","blood_glucose_dot":[{"icon":"a","time_dot":"0.2"}]})";
    const char *two =
        R"({"mod":"1","blood_glucose_dot":[{"icon":"a","time_dot":"0.2"},{"icon":"b","time_dot":"0.6"}]})";
    RingClockModel model;
    model.update(entity(one), 0);
    // The flag stays set until the caller confirms with `marksBuilt`, so the view does not rebuild
    // its marks for every reply.
    QVERIFY(model.marksChanged());
    model.marksBuilt();
    model.update(entity(one), 0);
    QVERIFY(!model.marksChanged());
    model.update(entity(two), 0);
    QVERIFY(model.marksChanged());
    QCOMPARE(model.marks().size(), 2);
    model.marksBuilt();
    model.dropMarks(); // the phase button
    // The list equals the one built last, but the marks were dropped in between, so they have to
    // be built again.
    model.update(entity(two), 0);
    QVERIFY(model.marksChanged());
}

void TestRingClock::arcEndPoint_data()
{
    // The ring has its centre at (125, 125) and a radius of 90. Progress 0 is the top, and the
    // angle grows clockwise because y points down.
    QTest::addColumn<double>("progress");
    QTest::addColumn<QPointF>("point");
    QTest::newRow("minimum is the top") << 0.0001 << QPointF(125.0, 35.0);
    QTest::newRow("zero clamps to the top") << 0.0 << QPointF(125.0, 35.0);
    QTest::newRow("quarter is right") << 0.25 << QPointF(215.0, 125.0);
    QTest::newRow("half is bottom") << 0.5 << QPointF(125.0, 215.0);
    QTest::newRow("three quarters is left") << 0.75 << QPointF(35.0, 125.0);
    QTest::newRow("full is top") << 1.0 << QPointF(125.0, 35.0);
    QTest::newRow("above one clamps") << 3.0 << QPointF(125.0, 35.0);
    // The angle is 1.5 pi plus 2 pi times the progress. An eighth gives 1.75 pi, a point near
    // (188.64, 61.36) at the upper right.
    const double a = 0.125 * 2 * std::numbers::pi + 1.5 * std::numbers::pi;
    QTest::newRow("eighth") << 0.125 << QPointF(125.0 + 90 * std::cos(a), 125.0 + 90 * std::sin(a));
}

void TestRingClock::arcEndPoint()
{
    QFETCH(double, progress);
    QFETCH(QPointF, point);
    const QPointF p = RingGeometry::pointAt(progress);
    // At progress 0.0001 the arc is about 0.0565 long, so its end lies that far to the right of
    // the top. The limit of 0.06 just lets it pass as the top.
    QVERIFY2(std::abs(p.x() - point.x()) < 0.06 && std::abs(p.y() - point.y()) < 0.06,
             qPrintable(QStringLiteral("%1,%2").arg(p.x()).arg(p.y())));
    QVERIFY(std::abs(RingGeometry::endAngle(0.0001) - 4.713017298915408) < 1e-9);
    // The end angle is not wrapped at a full turn. Half a ring ends at 2.5 pi, while a wrapped 0.5
    // pi would lie before the start.
    QCOMPARE(RingGeometry::endAngle(0.5) > RingGeometry::startAngle, true);
}

void TestRingClock::absurdCountersCountAsMissing_data()
{
    // An impossible counter is treated as zero, so after the one tick an elapsed time reads 1 and
    // a remaining time reads -1.
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<qint64>("elapsed");
    QTest::addColumn<qint64>("remaining");
    QTest::addColumn<QString>("shengyuLable");
    // Values as the service could send them; after one tick.
    QTest::newRow("largest elapsed, number")
        << QByteArray(R"({"mod":"2","type":"1","current_duration":9223372036854775807,"current_remaining":60})")
        << qint64(1) << qint64(59) << "剩余时间";
    QTest::newRow("largest elapsed, text")
        << QByteArray(R"({"mod":"2","type":"1","current_duration":"9223372036854775807","current_remaining":60})")
        << qint64(1) << qint64(59) << "剩余时间";
    // The remaining time counts as zero and not as a very old end. For mod "2" that is still
    // enough to change the caption.
    QTest::newRow("smallest remaining")
        << QByteArray(R"({"mod":"2","type":"1","current_duration":10,"current_remaining":-9223372036854775808})")
        << qint64(11) << qint64(-1) << "断食本应结束于";
    // Again zero, but with mod "1" the caption waits for the dot, which this reply does not have.
    QTest::newRow("largest remaining")
        << QByteArray(R"({"mod":"1","type":"1","current_duration":10,"current_remaining":"9223372036854775807"})")
        << qint64(11) << qint64(-1) << "剩余时间";
    QTest::newRow("beyond int64 as a double")
        << QByteArray(R"({"mod":"2","type":"1","current_duration":1e300,"current_remaining":-1e300})") << qint64(1)
        << qint64(-1) << "断食本应结束于";
    // A long but possible phase is kept.
    QTest::newRow("a year of fasting")
        << QByteArray(R"({"mod":"2","type":"1","current_duration":31536000,"current_remaining":-31536000})")
        << qint64(31536001) << qint64(-31536001) << "断食本应结束于";
}

void TestRingClock::absurdCountersCountAsMissing()
{
    QFETCH(QByteArray, reply);
    RingClockModel model;
    model.update(entity(reply.constData()), 0);
    model.tick(1000);
    QTEST(model.elapsed(), "elapsed");
    QTEST(model.remaining(), "remaining");
    QTEST(model.display().shengyuLable, "shengyuLable");
    // The text must come from the same corrected counter, not from the number in the reply.
    QCOMPARE(model.display().eatTime, RingClockModel::timeFormatted(model.elapsed()));
}

void TestRingClock::countersSaturate()
{
    // The largest plausible counters against the farthest instant the clock can give.
    const qint64 most = RingClockModel::maxPlausibleSeconds;
    RingClockModel model;
    model.update(entity(QStringLiteral(R"({"mod":"2","current_duration":%1,"current_remaining":%2})")
                            .arg(most)
                            .arg(-most)
                            .toUtf8()
                            .constData()),
                 std::numeric_limits<qint64>::min());
    QCOMPARE(model.elapsed(), most);
    QCOMPARE(model.remaining(), -most);
    // The span from the smallest to the largest qint64 does not fit in a qint64, so a plain
    // subtraction would overflow and could turn the counters back. No reload is asked for, as the
    // remaining time was negative from the start.
    QVERIFY(!model.tick(std::numeric_limits<qint64>::max()));
    QVERIFY(model.elapsed() > most);
    QVERIFY(model.remaining() < -most);
    // Even at this instant the wait has to stay usable: zero would make a timer spin, and a huge
    // value would stop the ring.
    QVERIFY(model.msToNextTick(std::numeric_limits<qint64>::max()) > 0);
    QVERIFY(model.msToNextTick(std::numeric_limits<qint64>::max()) <= 1005);
}

void TestRingClock::nextTickOnTheWholeSecond_data()
{
    // `sinceReply` is when the wait is asked for and `next` is the wait expected, both in
    // milliseconds. Their sum is a whole second after the reply: 1020 + 980 = 2000.
    QTest::addColumn<qint64>("sinceReply");
    QTest::addColumn<qint64>("next");
    QTest::newRow("at the reply") << qint64(0) << qint64(1000);
    QTest::newRow("on time") << qint64(1000) << qint64(1000);
    QTest::newRow("a little late") << qint64(1020) << qint64(980);
    QTest::newRow("after a stall") << qint64(2700) << qint64(300);
    // A timer may fire a few milliseconds early. At 1997 the model already counts second 2, so the
    // wait goes on to 3000. A wait of 3 ms would bring a tick that changes nothing.
    QTest::newRow("just early counts its second") << qint64(1997) << qint64(1003);
    QTest::newRow("long after") << qint64(3600 * 1000 + 999) << qint64(1001);
}

void TestRingClock::nextTickOnTheWholeSecond()
{
    QFETCH(qint64, sinceReply);
    QFETCH(qint64, next);
    // The start is not a multiple of 1000, so the waits have to follow the reply's own seconds and
    // not those of the clock.
    const qint64 t0 = 7'000'123;
    RingClockModel model;
    model.update(entity(R"({"mod":"2","current_duration":0,"current_remaining":100000})"), t0);
    QCOMPARE(model.msToNextTick(t0 + sinceReply), next);
    // The tick then lands on a changed second.
    const qint64 shown = (model.tick(t0 + sinceReply), model.elapsed());
    // `shown` was read after a tick at the asked instant, so this second tick has to move the
    // count by exactly one: no second is shown twice and none is skipped.
    model.tick(t0 + sinceReply + next);
    QCOMPARE(model.elapsed(), shown + 1);
}

void TestRingClock::systemClockCountsSuspendedTime()
{
    // The ring's elapsed times come from this clock; it must be the one that runs on while the
    // machine sleeps (the boot clock), not the monotonic one that stops.
    timespec before{};
    timespec after{};
    // The boot clock is read before and after the call, so the value under test has to fall
    // between the two readings.
    QCOMPARE(clock_gettime(CLOCK_BOOTTIME, &before), 0);
    const qint64 ms = SystemClock().monotonicMs();
    QCOMPARE(clock_gettime(CLOCK_BOOTTIME, &after), 0);
    // Nanoseconds are cut to whole milliseconds, so the comparison is in the unit `monotonicMs`
    // returns.
    const qint64 lo = qint64(before.tv_sec) * 1000 + before.tv_nsec / 1'000'000;
    const qint64 hi = qint64(after.tv_sec) * 1000 + after.tv_nsec / 1'000'000;
    QVERIFY2(ms >= lo && ms <= hi, qPrintable(QStringLiteral("%1 not in [%2, %3]").arg(ms).arg(lo).arg(hi)));
}

// The model, the geometry and the clock need no widgets, so a core application is enough and the
// test runs without a display.
QTEST_GUILESS_MAIN(TestRingClock)
#include "tst_ring_clock.moc"
