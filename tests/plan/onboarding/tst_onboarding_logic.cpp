/*
 * Checks the rules behind the onboarding pages without opening a window: step texts and progress,
 * default answers and their validation, the reading of the plan levels, the weight arithmetic and
 * the report's count. Most of the checks are tables: a function ending in _data fills the rows and
 * Qt Test runs the function of the same name once per row. The classes under test are plain values
 * or static functions, apart from LeadUserInfo, which keeps its data in the stored defaults.
 * init() removes that entry, so no test or row sees what another has stored.
 */
#include "core/UserDefaults.h"
#include "plan/onboarding/LeadLevels.h"
#include "plan/onboarding/LeadReportProgress.h"
#include "plan/onboarding/LeadUserInfo.h"
#include "plan/onboarding/OnboardingAnswers.h"
#include "plan/onboarding/OnboardingSteps.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

using Params = QMap<QString, QString>;

class TestOnboardingLogic final : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void steps_data();
    void steps();
    void progressNeverExceedsFull();

    void defaultsWhenUntouched();
    void typedValuesAreSent();
    void answersCheck_data();
    void answersCheck();
    void rangeCheckIgnoresTarget();

    void levels_data();
    void levels();
    void levelsFromEmptyReply();

    void leadingFloat_data();
    void leadingFloat();
    void expectedLoss_data();
    void expectedLoss();
    void userInfoRoundTrip();
    void userInfoMissingOrBroken();

    void reportCountsOnce();
};

void TestOnboardingLogic::init()
{
    UserDefaults::standardUserDefaults().removeObjectForKey(LeadUserInfo::kKey);
}

void TestOnboardingLogic::steps_data()
{
    // The column names and types have to match the QFETCH lines in steps(); a mismatch shows up
    // only when the test runs.
    QTest::addColumn<int>("step");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("image");
    QTest::addColumn<QString>("label");

    // Steps count from 0 inside the code and from 1 in the label: step 0 reads as step 1 of 6.
    QTest::newRow("goal") << 0 << "您想通过轻断食收获什么"
                          << "lead_back"
                          << "第1步1/6";
    QTest::newRow("knowledge") << 1 << "您对轻断食了解多少"
                               << "lead_back"
                               << "第2步2/6";
    QTest::newRow("sex") << 2 << "选择您的性别"
                         << "lead_back_sex"
                         << "第3步3/6";
    // The height step shows the "weight" picture and the weight step the "height" one.
    QTest::newRow("height") << 3 << "您的身高是"
                            << "lead_back_weight"
                            << "第4步4/6";
    QTest::newRow("weight") << 4 << "您的体重是"
                            << "lead_back_height"
                            << "第5步5/6";
    QTest::newRow("target") << 5 << "您的目标体重是"
                            << "lead_back_mubiao"
                            << "第6步6/6";
    // The questions are steps 0 to 5. An index on either side of that range, here 6 and -1, gives
    // empty texts instead of the nearest step's.
    QTest::newRow("sending") << 6 << ""
                             << ""
                             << "";
    QTest::newRow("negative") << -1 << ""
                              << ""
                              << "";
}

void TestOnboardingLogic::steps()
{
    QFETCH(int, step);
    QFETCH(QString, title);
    QFETCH(QString, image);
    QFETCH(QString, label);
    QCOMPARE(OnboardingSteps::title(step), title);
    QCOMPARE(OnboardingSteps::backgroundImage(step), image);
    QCOMPARE(OnboardingSteps::stepLabel(step), label);
}

void TestOnboardingLogic::progressNeverExceedsFull()
{
    // The expected values follow 0.17 * (step + 1): step 4 gives 5 * 0.17 = 0.85. Step 5 would
    // come to 1.02 and is therefore held at 1.0, as is anything after it.
    QCOMPARE(OnboardingSteps::progress(0), 0.17);
    QVERIFY(qFuzzyCompare(OnboardingSteps::progress(4), 0.85));
    QCOMPARE(OnboardingSteps::progress(5), 1.0);
    QCOMPARE(OnboardingSteps::progress(6), 1.0);
}

void TestOnboardingLogic::defaultsWhenUntouched()
{
    const OnboardingAnswers answers;
    // Empty fields are sent as default values, not as empty strings. The two requests name the
    // current weight differently: "weight" in the range request and "current_weight" in the
    // answers.
    QCOMPARE(answers.rangeParameters(), (Params{{"height", "170"}, {"weight", "60"}}));
    QCOMPARE(answers.answersParameters(), (Params{{"sex", "2"},
                                                  {"height", "170"},
                                                  {"current_weight", "60"},
                                                  {"target_weight", "53.7"},
                                                  {"target_content", ""},
                                                  {"level", "1"}}));
    // Untouched fields must pass the checks, as a user may click through without typing.
    QVERIFY(answers.rangeError().isEmpty());
    QVERIFY(answers.answersError().isEmpty());
}

void TestOnboardingLogic::typedValuesAreSent()
{
    OnboardingAnswers answers;
    // The spaces around the number must not be sent: the range request carries "182.5".
    answers.heightText = " 182.5 ";
    answers.currentWeightText = "81";
    answers.targetWeightText = "70.2";
    answers.sex = "1";
    answers.level = "3";
    answers.target_content = "保持健康";
    QCOMPARE(answers.rangeParameters(), (Params{{"height", "182.5"}, {"weight", "81"}}));
    const Params sent = answers.answersParameters();
    QCOMPARE(sent.value("current_weight"), "81");
    QCOMPARE(sent.value("target_weight"), "70.2");
    QCOMPARE(sent.value("sex"), "1");
    QCOMPARE(sent.value("level"), "3");
    QCOMPARE(sent.value("target_content"), "保持健康");
}

void TestOnboardingLogic::answersCheck_data()
{
    QTest::addColumn<QString>("height");
    QTest::addColumn<QString>("current");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("error");

    // An empty string in the error column means that the answers are accepted.
    const QString above = OnboardingAnswers::kTargetAboveCurrent;
    QTest::newRow("all empty") << ""
                               << ""
                               << ""
                               << "";
    QTest::newRow("target below") << "165"
                                  << "70"
                                  << "60"
                                  << "";
    // The weights are compared as numbers, so "70" and "70.0" are equal although the texts differ.
    // Equal is allowed; 70.1 is the first value here that is refused.
    QTest::newRow("target equal") << "165"
                                  << "70"
                                  << "70.0"
                                  << "";
    QTest::newRow("target above") << "165"
                                  << "70"
                                  << "70.1" << above;
    // An empty target goes out as 53.7, which is above a current weight of 50.
    QTest::newRow("empty target above typed current") << ""
                                                      << "50"
                                                      << "" << above;
    // An empty current weight goes out as 60.
    QTest::newRow("typed target above default current") << ""
                                                        << ""
                                                        << "61" << above;
    QTest::newRow("typed target below default current") << ""
                                                        << ""
                                                        << "59.9"
                                                        << "";
    // In this and the following rows the other fields are valid and the target is below the
    // current weight, so only the field named in the row can cause the error.
    QTest::newRow("height text") << "abc"
                                 << "60"
                                 << "50" << OnboardingAnswers::kBadHeight;
    QTest::newRow("height zero") << "0"
                                 << "60"
                                 << "50" << OnboardingAnswers::kBadHeight;
    QTest::newRow("height negative") << "-170"
                                     << "60"
                                     << "50" << OnboardingAnswers::kBadHeight;
    // A comma is not taken as a decimal separator.
    QTest::newRow("weight comma") << "170"
                                  << "60,5"
                                  << "50" << OnboardingAnswers::kBadWeight;
    QTest::newRow("weight zero") << "170"
                                 << "0.0"
                                 << "50" << OnboardingAnswers::kBadWeight;
    // Reading just the start of the text would give 6.0, which is above the target of 5 and would
    // pass, so the whole text has to be checked.
    QTest::newRow("weight two dots") << "170"
                                     << "6.0.1"
                                     << "5" << OnboardingAnswers::kBadWeight;
    QTest::newRow("target zero") << "170"
                                 << "60"
                                 << "0" << OnboardingAnswers::kBadTarget;
    // As an exponent this would be 10, a valid target below 60. Only plain decimal notation is
    // accepted.
    QTest::newRow("target exponent") << "170"
                                     << "60"
                                     << "1e1" << OnboardingAnswers::kBadTarget;
    QTest::newRow("target markup") << "170"
                                   << "60"
                                   << "<b>5</b>" << OnboardingAnswers::kBadTarget;
}

void TestOnboardingLogic::answersCheck()
{
    QFETCH(QString, height);
    QFETCH(QString, current);
    QFETCH(QString, target);
    QFETCH(QString, error);
    OnboardingAnswers answers;
    answers.heightText = height;
    answers.currentWeightText = current;
    answers.targetWeightText = target;
    QCOMPARE(answers.answersError(), error);
}

void TestOnboardingLogic::rangeCheckIgnoresTarget()
{
    OnboardingAnswers answers;
    // 90 above 50 would fail answersError(), but the range request carries only height and weight,
    // so its check must not look at the target.
    answers.currentWeightText = "50";
    answers.targetWeightText = "90";
    QVERIFY(answers.rangeError().isEmpty());
    // A unit after the number is refused here, whereas LeadUserInfo::leadingFloat() reads past
    // one. rangeError() passes on the same message as heightError().
    answers.heightText = "1.7m";
    QCOMPARE(answers.rangeError(), OnboardingAnswers::kBadHeight);
    QCOMPARE(answers.heightError(), OnboardingAnswers::kBadHeight);
}

void TestOnboardingLogic::levels_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("weeks");
    QTest::addColumn<QString>("content");
    QTest::addColumn<QString>("endDate");
    QTest::addColumn<QString>("description");

    QTest::newRow("simple") << 0 << "12周完成"
                            << "4.2kg"
                            << "2024-06-01"
                            << "即将迈出第一步对于多数人,简单方案最容易实现！";
    // normal_time is the number 8 in the data, not a string, and appears without decimals.
    QTest::newRow("normal") << 1 << "8周完成"
                            << "6.3kg"
                            << "2024-05-01"
                            << "根据我们的推荐，这个级别的计划,是获得可持续成功的最佳计划!";
    // The number 5.5 is written with two decimals as 5.50, and the null content becomes an empty
    // text.
    QTest::newRow("challenge") << 2 << "5.50周完成"
                               << ""
                               << "2024-04-01"
                               << "最有挑战性的计划，如果没有断食经验，建议先从正常模式尝试!!";
    // An index other than 0 or 1 falls through to the challenge level, in read() as well as in
    // description().
    QTest::newRow("other index is challenge") << 7 << "5.50周完成"
                                              << ""
                                              << "2024-04-01"
                                              << "最有挑战性的计划，如果没有断食经验，建议先从正常模式尝试!!";
}

void TestOnboardingLogic::levels()
{
    QFETCH(int, index);
    QFETCH(QString, weeks);
    QFETCH(QString, content);
    QFETCH(QString, endDate);
    QFETCH(QString, description);
    // Values of other types are read tolerantly: a number as text, an object as nothing.
    const QJsonObject data = QJsonDocument::fromJson(R"({
        "simple": {"simple_time": "12", "content": "4.2kg", "end_date": "2024-06-01"},
        "normal": {"normal_time": 8, "content": "6.3kg", "end_date": "2024-05-01"},
        "challenge": {"challenge_time": 5.5, "content": null, "end_date": "2024-04-01"}
    })")
                                 .object();
    // The index selects both the object and the key of its weeks, which differs per level: index 0
    // reads simple_time, index 1 normal_time. content and end_date have the same names in all
    // three.
    const LeadLevel level = LeadLevels::read(data, index);
    QCOMPARE(LeadLevels::weeksText(level), weeks);
    QCOMPARE(level.content, content);
    QCOMPARE(level.endDate, endDate);
    QCOMPARE(LeadLevels::description(index), description);
}

void TestOnboardingLogic::levelsFromEmptyReply()
{
    // Covers three ways a level can fail to be an object: an array, a string and a missing key.
    // Each gives an empty level, and the week text shrinks to its suffix.
    const QJsonObject data = QJsonDocument::fromJson(R"({"simple": [], "normal": "x"})").object();
    for (int index : {0, 1, 2}) {
        const LeadLevel level = LeadLevels::read(data, index);
        QCOMPARE(LeadLevels::weeksText(level), "周完成");
        QVERIFY(level.content.isEmpty());
        QVERIFY(level.endDate.isEmpty());
    }
}

void TestOnboardingLogic::leadingFloat_data()
{
    // The number is read from the start of the text and the rest is ignored. Without a number at
    // the start the result is 0, so "kg60" gives 0 even though digits follow.
    QTest::addColumn<QString>("text");
    QTest::addColumn<float>("value");
    QTest::newRow("kg") << "60kg" << 60.0f;
    QTest::newRow("fraction") << "53.7kg" << 53.7f;
    // Leading spaces are skipped, the sign counts, and the space before the unit ends the number.
    QTest::newRow("spaces and sign") << "  -3.5 kg" << -3.5f;
    QTest::newRow("leading dot") << ".5kg" << 0.5f;
    QTest::newRow("no number") << "kg60" << 0.0f;
    QTest::newRow("empty") << "" << 0.0f;
    // A sign with no digit after it is not a number and reads as 0.
    QTest::newRow("sign only") << "-kg" << 0.0f;
    QTest::newRow("trailing dot") << "60.kg" << 60.0f;
}

void TestOnboardingLogic::leadingFloat()
{
    QFETCH(QString, text);
    QFETCH(float, value);
    QCOMPARE(LeadUserInfo::leadingFloat(text), value);
}

void TestOnboardingLogic::expectedLoss_data()
{
    QTest::addColumn<QString>("current");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("text");
    QTest::newRow("defaults") << "60kg"
                              << "53.7kg"
                              << "预计总减重：6.3KG";
    // The result keeps its sign: 50 - 53.7 = -3.7, so a planned gain appears as a negative loss.
    QTest::newRow("target above") << "50kg"
                                  << "53.7kg"
                                  << "预计总减重：-3.7KG";
    QTest::newRow("equal") << "60kg"
                           << "60kg"
                           << "预计总减重：0.0KG";
    // 60 - 60.01 = -0.01 rounds to zero with one decimal. Plain formatting would print "-0.0", so
    // the sign has to go when nothing but zero is left.
    QTest::newRow("tiny gain") << "60kg"
                               << "60.01kg"
                               << "预计总减重：0.0KG";
    // Empty weights read as 0, and 0 - 0 gives the same text as two equal weights.
    QTest::newRow("nothing stored") << ""
                                    << ""
                                    << "预计总减重：0.0KG";
}

void TestOnboardingLogic::expectedLoss()
{
    QFETCH(QString, current);
    QFETCH(QString, target);
    QFETCH(QString, text);
    // The extra parentheses are needed because QCOMPARE is a macro and would take the commas
    // inside the braces as separators between its arguments.
    QCOMPARE((LeadUserInfo{current, target, {}}.expectedLossText()), text);
}

void TestOnboardingLogic::userInfoRoundTrip()
{
    LeadUserInfo{"60kg", "53.7kg", "2024-05-01"}.store();
    UserDefaults::resetStandardUserDefaults(); // read back from disk, as after a restart
    const LeadUserInfo info = LeadUserInfo::load();
    QCOMPARE(info.dangqian, "60kg");
    QCOMPARE(info.mubiao, "53.7kg");
    QCOMPARE(info.yujitime, "2024-05-01");
}

void TestOnboardingLogic::userInfoMissingOrBroken()
{
    // init() has removed the entry, so loading finds nothing and gives empty fields.
    QCOMPARE(LeadUserInfo::load().dangqian, "");
    UserDefaults::standardUserDefaults().setObject("{not json", LeadUserInfo::kKey);
    // Text that is not JSON acts like a missing entry: both weights are empty and the loss is 0.0.
    QCOMPARE(LeadUserInfo::load().expectedLossText(), "预计总减重：0.0KG");
    UserDefaults::standardUserDefaults().setObject(R"({"dangqian": 60, "mubiao": ["x"]})", LeadUserInfo::kKey);
    const LeadUserInfo info = LeadUserInfo::load();
    // A number in place of a string is taken over as text, and the absent yujitime is empty.
    QCOMPARE(info.dangqian, "60");
    QCOMPARE(info.yujitime, "");
}

void TestOnboardingLogic::reportCountsOnce()
{
    LeadReportProgress progress;
    // The first tick already counts 1, but the text is one behind and shows 0%.
    QVERIFY(!progress.tick());
    QCOMPARE(progress.percentText(), "0%");
    int ends = 0;
    // One tick was made above, so pass i makes tick i + 1. At i = 99 that is the hundredth, where
    // the text reaches 99%. The loop goes on to 150 ticks, 50 past the end.
    for (int i = 1; i < 150; ++i) {
        if (progress.tick())
            ++ends;
        if (i == 99)
            QCOMPARE(progress.percentText(), "99%");
        QVERIFY(progress.progress() <= 1.0);
    }
    // tick() returns true for a single one of the 150 calls, which is what lets a caller open the
    // result once. The extra ticks leave the count at 100, the text at 99% and the bar at 1.0.
    QCOMPARE(ends, 1);
    QCOMPARE(progress.indexs(), 100);
    QCOMPARE(progress.percentText(), "99%");
    QCOMPARE(progress.progress(), 1.0);
}

QTEST_MAIN(TestOnboardingLogic)
#include "tst_onboarding_logic.moc"
