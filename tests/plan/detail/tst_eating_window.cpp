/*
 * Checks the eating window's time arithmetic, the goal hours stepper, the start state and the
 * start form without any widgets. The window tests load a service dictionary built by `window`,
 * change it with picks and steps, and compare the resulting texts. Window times carry no zone and
 * are read as local time, so the zone is fixed before the first test and the epoch seconds
 * expected from the form rest on it.
 */
#include "plan/detail/EatingWindow.h"
#include "plan/detail/GoalHoursStepper.h"
#include "plan/detail/PlanStartState.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QTest>
#include <ctime>

namespace {

// The length is a QJsonValue so that a case can pass text, a number or something unusable. Without
// `end` the dictionary carries an empty end time, and the end checked afterwards must have been
// computed.
QJsonObject window(const QString &start, const QJsonValue &length, const QString &end = {})
{
    return QJsonObject{{"type", "2"},
                       {"daily_starttime", start},
                       {"daily_endtime", end},
                       {"daily_durationtime", length},
                       {"daily_content", "说明"}};
}

// The marker tells a key that was left out from one sent empty; a plain lookup gives an empty
// string for both.
QString formValue(const JXParameters &form, const QString &key)
{
    return form.value(key, QStringLiteral("<missing>"));
}

} // namespace

class TestEatingWindow final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void picksAcrossMidnight();
    void fixedLengthNeverChanges();
    void adjustableLengthLimits();
    void lengthsFromServiceSentAsGiven_data();
    void lengthsFromServiceSentAsGiven();
    void halfHoursStepToWholeHours();
    void unparsableStartIgnoresPicks_data();
    void unparsableStartIgnoresPicks();
    void goalStepperLimits();
    void startStateLastWriteWins();
    void addPlanningFormSecondsInShanghai();
    void addPlanningFormBadTimesSentEmpty_data();
    void addPlanningFormBadTimesSentEmpty();
};

void TestEatingWindow::initTestCase()
{
    // Has to run before any local time is converted; tzset makes the C library read TZ again.
    qputenv("TZ", "Asia/Shanghai");
    tzset();
}

void TestEatingWindow::picksAcrossMidnight()
{
    EatingWindow eat(EatingWindow::Kind::Fixed);
    eat.setdict(window("2024-05-01 12:00", "8", "2024-05-01 20:00"));
    // The start keeps its date and the end moves: 20:00 plus 8 hours is 04:00 the next day.
    QVERIFY(eat.pickHour(20));
    QCOMPARE(eat.startText(), QStringLiteral("2024-05-01 20:00"));
    QCOMPARE(eat.endText(), QStringLiteral("2024-05-02 04:00"));
    QVERIFY(eat.pickMinute(30));
    QCOMPARE(eat.startText(), QStringLiteral("2024-05-01 20:30"));
    QCOMPARE(eat.endText(), QStringLiteral("2024-05-02 04:30"));
    QCOMPARE(eat.lengthText(), QStringLiteral("8"));

    // Across a month and a year end.
    eat.setdict(window("2024-12-31 23:15", 6));
    // 23:59 plus 6 hours is 05:59 on the first of January.
    QVERIFY(eat.pickMinute(59));
    QCOMPARE(eat.endText(), QStringLiteral("2025-01-01 05:59"));

    // Out-of-range rows are ignored.
    QVERIFY(!eat.pickHour(24));
    QVERIFY(!eat.pickMinute(-1));
    QCOMPARE(eat.startText(), QStringLiteral("2024-12-31 23:59"));
}

void TestEatingWindow::fixedLengthNeverChanges()
{
    EatingWindow eat(EatingWindow::Kind::Fixed);
    eat.setdict(window("2024-05-01 12:00", "6"));
    // Both steps return false for a fixed window, yet its start can still be picked: 07:00 plus 6
    // hours is 13:00.
    QVERIFY(!eat.jiabuTTON());
    QVERIFY(!eat.jianButton());
    QVERIFY(eat.pickHour(7));
    QCOMPARE(eat.lengthText(), QStringLiteral("6"));
    QCOMPARE(eat.endText(), QStringLiteral("2024-05-01 13:00"));
}

void TestEatingWindow::adjustableLengthLimits()
{
    EatingWindow eat(EatingWindow::Kind::Adjustable);
    eat.setdict(window("2024-05-01 12:00", 8, "2024-05-01 20:00"));
    QVERIFY(eat.jiabuTTON());
    QCOMPARE(eat.lengthText(), QStringLiteral("9"));
    QCOMPARE(eat.endText(), QStringLiteral("2024-05-01 21:00"));

    eat.setdict(window("2024-05-01 12:00", 23));
    // 23 hours is the upper limit. The step down gives 22, and 12:00 plus 22 hours is 10:00 the
    // next day.
    QVERIFY(!eat.jiabuTTON());
    QVERIFY(eat.jianButton());
    QCOMPARE(eat.endText(), QStringLiteral("2024-05-02 10:00"));

    eat.setdict(window("2024-05-01 12:00", 1));
    // One hour is the lower limit for steps, although a 0 from the service is accepted as given
    // (see the "zero" row below).
    QVERIFY(!eat.jianButton());
    QCOMPARE(eat.length(), 1);
}

void TestEatingWindow::lengthsFromServiceSentAsGiven_data()
{
    QTest::addColumn<QJsonValue>("given");
    QTest::addColumn<QString>("reported"); // the length text that goes out
    QTest::addColumn<QString>("end");      // after picking the hour 20 on a 12:00 to 18:00 window
    QTest::newRow("text") << QJsonValue("10") << "10"
                          << "2024-05-02 06:00";
    QTest::newRow("half hours") << QJsonValue("8.5") << "8.5"
                                << "2024-05-02 04:30";
    QTest::newRow("number") << QJsonValue(7) << "7"
                            << "2024-05-02 03:00";
    // Zero counts as a valid length, so the end falls on the start.
    QTest::newRow("zero") << QJsonValue("0") << "0"
                          << "2024-05-01 20:00";
    // Not a day's window: nothing is sent for it, and the end keeps the service's own span.
    QTest::newRow("missing") << QJsonValue(QJsonValue::Undefined) << ""
                             << "2024-05-02 02:00";
    // The loaded window runs from 12:00 to 18:00, so with an unusable length the 6 hour span is
    // kept: 20:00 plus 6 hours is 02:00.
    QTest::newRow("negative") << QJsonValue("-5") << ""
                              << "2024-05-02 02:00";
    QTest::newRow("too long") << QJsonValue(48) << ""
                              << "2024-05-02 02:00";
    QTest::newRow("letters") << QJsonValue("abc") << ""
                             << "2024-05-02 02:00";
}

void TestEatingWindow::lengthsFromServiceSentAsGiven()
{
    QFETCH(QJsonValue, given);
    QFETCH(QString, reported);
    QFETCH(QString, end);
    QJsonObject dict = window("2024-05-01 12:00", given, "2024-05-01 18:00");
    // Takes the key out altogether, so this case has no length rather than one of the wrong type.
    if (given.isUndefined())
        dict.remove("daily_durationtime");
    // Both kinds must treat the service's length alike; a new object for each keeps the first
    // one's pick out of the second.
    for (EatingWindow::Kind kind : {EatingWindow::Kind::Fixed, EatingWindow::Kind::Adjustable}) {
        EatingWindow eat(kind);
        eat.setdict(dict);
        QCOMPARE(eat.lengthText(), reported);
        QVERIFY(eat.pickHour(20));
        // Picking an hour moves the window but must not rewrite the length text, so "8.5" is still
        // "8.5".
        QCOMPARE(eat.lengthText(), reported);
        QCOMPARE(eat.endText(), end);
    }
}

void TestEatingWindow::halfHoursStepToWholeHours()
{
    EatingWindow eat(EatingWindow::Kind::Adjustable);
    eat.setdict(window("2024-05-01 12:00", "8.5"));
    QCOMPARE(eat.lengthLabel(), QStringLiteral("8.5小时"));
    // A step goes to the next whole hour, not by a full one: 8.5 goes down to 8, not 7.5.
    QVERIFY(eat.jianButton());
    QCOMPARE(eat.lengthText(), QStringLiteral("8"));
    QCOMPARE(eat.endText(), QStringLiteral("2024-05-01 20:00"));
    // Loaded again because the step above has already replaced 8.5; from there a step up gives 9,
    // not 9.5.
    eat.setdict(window("2024-05-01 12:00", "8.5"));
    QVERIFY(eat.jiabuTTON());
    QCOMPARE(eat.lengthText(), QStringLiteral("9"));
    QCOMPARE(eat.lengthLabel(), QStringLiteral("9小时"));
}

void TestEatingWindow::unparsableStartIgnoresPicks_data()
{
    QTest::addColumn<QString>("start");
    QTest::newRow("empty") << QString();
    QTest::newRow("date only") << QStringLiteral("2024-05-01");
    QTest::newRow("with seconds") << QStringLiteral("2024-05-01 12:00:00");
    QTest::newRow("bad hour") << QStringLiteral("2024-05-01 25:00");
    // As long as a valid time, 16 characters, so checking the length alone would let it through.
    QTest::newRow("letters") << QStringLiteral("tomorrow noon!!!");
}

void TestEatingWindow::unparsableStartIgnoresPicks()
{
    QFETCH(QString, start);
    EatingWindow eat(EatingWindow::Kind::Adjustable);
    eat.setdict(window(start, 8, "2024-05-01 20:00"));
    // With no readable start there is nothing to move: the pick reports false and the service's
    // text stays as it came.
    QVERIFY(!eat.pickHour(5));
    QVERIFY(!eat.pickMinute(5));
    QCOMPARE(eat.startText(), start);
    // A step still changes the length; with no start there is no end to compute.
    QVERIFY(eat.jiabuTTON());
    QCOMPARE(eat.endText(), QStringLiteral("2024-05-01 20:00"));
}

void TestEatingWindow::goalStepperLimits()
{
    GoalHoursStepper stepper;
    // The stepper starts at 12 fasting hours. The two figures add up to 24, so 15 fasting hours
    // leave 9 for eating.
    QCOMPARE(stepper.timeIndex(), 12);
    QList<int> reported;
    for (int i = 0; i < 3; ++i) {
        if (stepper.oneJIaButton())
            reported.append(stepper.timeIndex());
    }
    QCOMPARE(reported, (QList<int>{13, 14, 15}));
    QCOMPARE(stepper.jinshiIndex(), 9);

    // Steps until the stepper refuses, which shows the limit as well as the return value at it.
    while (stepper.oneJIaButton()) {
    }
    QCOMPARE(stepper.timeIndex(), 23);
    QVERIFY(!stepper.oneJIaButton());
    // Fewer eating hours would mean more fasting hours, so this is refused at 23 too.
    QVERIFY(!stepper.twoJIanButton());
    QCOMPARE(stepper.jinshiIndex(), 1);

    while (stepper.twoJIabutton()) {
    }
    QCOMPARE(stepper.timeIndex(), 1);
    QCOMPARE(stepper.jinshiIndex(), 23);
    QVERIFY(!stepper.oneJianButton());
    QVERIFY(!stepper.twoJIabutton());
    // Taking an hour from the eating side gives it to the fasting side, 1 to 2.
    QVERIFY(stepper.twoJIanButton());
    QCOMPARE(stepper.timeIndex(), 2);
}

void TestEatingWindow::startStateLastWriteWins()
{
    PlanStartState state;
    QCOMPARE(state, PlanStartState());
    state.writeGoalHours(16);
    QCOMPARE(state.type, QStringLiteral("1"));
    QCOMPARE(state.hourtime, QStringLiteral("16"));
    // Writing an eating window clears the type, and writing goal hours clears both times, so the
    // state never mixes the two choices.
    state.writeEatingWindow("2024-05-01 12:00", "2024-05-01 20:00", "8");
    QVERIFY(state.type.isEmpty());
    QCOMPARE(state.hourtime, QStringLiteral("8"));
    state.writeGoalHours(14);
    QVERIFY(state.startTime.isEmpty());
    QVERIFY(state.endTime.isEmpty());
}

void TestEatingWindow::addPlanningFormSecondsInShanghai()
{
    // The arguments are plan id, type, start, end, hours and user_act. The type is empty here, but
    // its key must still be in the form.
    const JXParameters form = addPlanningForm("16", "", "2024-05-01 20:00", "2024-05-02 04:00", "8", "1");
    QCOMPARE(form.keys(),
             (QStringList{"estimated_duration", "estimated_end", "estimated_start", "plan_id", "type", "user_act"}));
    // 2024-05-01 20:00 in UTC+8 is 12:00 UTC.
    QCOMPARE(formValue(form, "estimated_start"), QStringLiteral("1714564800"));
    // 28800 seconds after the start, which is 8 hours.
    QCOMPARE(formValue(form, "estimated_end"), QStringLiteral("1714593600"));
    QCOMPARE(formValue(form, "estimated_duration"), QStringLiteral("8"));
    QCOMPARE(formValue(form, "plan_id"), QStringLiteral("16"));
    QCOMPARE(formValue(form, "user_act"), QStringLiteral("1"));
}

void TestEatingWindow::addPlanningFormBadTimesSentEmpty_data()
{
    QTest::addColumn<QString>("time");
    QTest::newRow("empty") << QString();
    QTest::newRow("date only") << QStringLiteral("2024-05-01");
    QTest::newRow("garbage") << QStringLiteral("0");
    QTest::newRow("seconds") << QStringLiteral("2024-05-01 20:00:00");
}

void TestEatingWindow::addPlanningFormBadTimesSentEmpty()
{
    QFETCH(QString, time);
    const JXParameters form = addPlanningForm("16", "1", time, time, "12", "0");
    // Compared through `formValue`, so this fails if the key is left out instead of being sent
    // empty.
    QCOMPARE(formValue(form, "estimated_start"), QString());
    QCOMPARE(formValue(form, "estimated_end"), QString());
}

// Runs on a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestEatingWindow)
#include "tst_eating_window.moc"
