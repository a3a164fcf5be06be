/*
 * Checks the questionnaire's step counter and its weight-field validation on plain objects, with
 * no page or window. The step tests call next and back on a flow, compare the result that tells a
 * caller to move, send, leave or do nothing, and then read the index, step text, progress and
 * button title. The validation test is table driven: Qt Test runs it once for each row of its data
 * function. Test functions build their own objects, so no state passes between them.
 */
#include "plan/problem/ProblemIdentificationFlow.h"
#include "plan/problem/WeightAnswers.h"

#include <QTest>

class TestProblemFlow final : public QObject
{
    Q_OBJECT

private slots:
    void stepsForwardAndBack();
    void backOnFirstPageLeaves();
    void validation_data();
    void validation();
};

void TestProblemFlow::stepsForwardAndBack()
{
    ProblemIdentificationFlow flow;
    QCOMPARE(flow.stepText(), QStringLiteral("第1步1/5"));
    // Progress is the one-based step over five, here 1/5. QCOMPARE compares doubles with a
    // tolerance, so the division need not be bit-exact.
    QCOMPARE(flow.progress(), 0.2);
    // Three moves take the index from 0 to 3, the fourth page, where the title is still the plain
    // one. Only the fourth move, onto page five, changes it.
    for (int i = 0; i < 3; ++i)
        QCOMPARE(flow.next(), ProblemIdentificationFlow::NextResult::Moved);
    QCOMPARE(flow.nextTitle(), QStringLiteral("下一步"));
    QCOMPARE(flow.next(), ProblemIdentificationFlow::NextResult::Moved);
    QCOMPARE(flow.stepText(), QStringLiteral("第5步5/5"));
    QCOMPARE(flow.progress(), 1.0);
    QCOMPARE(flow.nextTitle(), QStringLiteral("查看我的私人订制计划"));

    // The title depends on the path as well as the index: page four reads 下一步 on the way forward
    // but keeps the final title once page five has been reached.
    QCOMPARE(flow.back(), ProblemIdentificationFlow::BackResult::Moved);
    QCOMPARE(flow.stepText(), QStringLiteral("第4步4/5"));
    QCOMPARE(flow.nextTitle(), QStringLiteral("查看我的私人订制计划")); // keeps its title

    QCOMPARE(flow.next(), ProblemIdentificationFlow::NextResult::Moved);
    QCOMPARE(flow.next(), ProblemIdentificationFlow::NextResult::Send);
    // Sending has an index of its own, one past the last page's 4, so the view index runs from 0
    // to 5.
    QCOMPARE(flow.viewIndex(), 5);
    QCOMPARE(flow.next(), ProblemIdentificationFlow::NextResult::Ignored); // while sending

    // A failed send: back returns to the fifth page, next sends again.
    QCOMPARE(flow.back(), ProblemIdentificationFlow::BackResult::Moved);
    QCOMPARE(flow.viewIndex(), 4);
    QCOMPARE(flow.next(), ProblemIdentificationFlow::NextResult::Send);
}

void TestProblemFlow::backOnFirstPageLeaves()
{
    ProblemIdentificationFlow flow;
    QCOMPARE(flow.back(), ProblemIdentificationFlow::BackResult::Leave);
    // Leave does not change the index; closing the page is up to the caller.
    QCOMPARE(flow.viewIndex(), 0);
}

void TestProblemFlow::validation_data()
{
    QTest::addColumn<QString>("height");
    QTest::addColumn<QString>("weight");
    QTest::addColumn<QString>("target");
    // An empty error means the answers are accepted. QFETCH looks columns up by name, so these
    // names must match the variables in validation().
    QTest::addColumn<QString>("error");

    const QString badHeight = QStringLiteral("请输入正确的身高");
    const QString badWeight = QStringLiteral("请输入正确的当前体重");
    const QString badTarget = QStringLiteral("请输入正确的目标体重");
    const QString tooHeavy = QStringLiteral("目标体重只能小于当前体重哦");

    QTest::newRow("ok") << "170"
                        << "65.5"
                        << "60" << QString();
    // Surrounding spaces are tolerated, and 60 against 60.0 passes because only a target strictly
    // above the current weight is refused.
    QTest::newRow("ok, equal weights, spaces") << " 170 "
                                               << "60"
                                               << "60.0" << QString();
    QTest::newRow("empty height") << ""
                                  << "65"
                                  << "60" << badHeight;
    QTest::newRow("zero height") << "0"
                                 << "65"
                                 << "60" << badHeight;
    QTest::newRow("negative weight") << "170"
                                     << "-65"
                                     << "60" << badWeight;
    QTest::newRow("comma decimal") << "170"
                                   << "65,5"
                                   << "60" << badWeight;
    QTest::newRow("letters target") << "170"
                                    << "65"
                                    << "abc" << badTarget;
    QTest::newRow("exponent") << "1e2"
                              << "65"
                              << "60" << badHeight;
    // The height travels as a query value, where an ampersand separates parameters.
    QTest::newRow("query characters") << "170&uid=1"
                                      << "65"
                                      << "60" << badHeight;
    QTest::newRow("empty target") << "170"
                                  << "65"
                                  << "" << badTarget;
    // Each number is valid alone; the row fails only on the comparison, 65.1 against 65.
    QTest::newRow("target above current") << "170"
                                          << "65"
                                          << "65.1" << tooHeavy;
}

void TestProblemFlow::validation()
{
    QFETCH(QString, height);
    QFETCH(QString, weight);
    QFETCH(QString, target);
    QFETCH(QString, error);
    // The order is height, current weight, target. All three are strings, so a swap would still
    // compile.
    WeightAnswers answers{height, weight, target};
    QCOMPARE(answers.validationError(), error);
}

QTEST_GUILESS_MAIN(TestProblemFlow)
#include "tst_problem_flow.moc"
