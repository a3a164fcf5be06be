/*
 * Drives the real questionnaire page in a navigation stack against faked replies, and checks what
 * it shows, requests, stores and opens. Before each test init registers default replies and makes
 * a fresh window; open then builds the stack and remembers the page, which fill writes to, so open
 * must come before fill. Sending takes five presses of next, four to reach the last page and one
 * to send. Tests of refused, slow or held replies replace the default reply before that fifth
 * press. An accepted reply for unchanged fields stores ISSUREQ and pushes the plan page.
 */
#include "core/ui/JKBaseNavgationController.h"
#include "plan/detail/PlanButton.h"
#include "plan/detail/UserPlanViewController.h"
#include "plan/problem/ProblemIdentificationViewController.h"
#include "plan/problem/problemlThreeView.h"
#include "plan/problem/problrmOneView.h"
#include "plan/problem/problrmTwoView.h"
#include "platform/ui/ScreenMetrics.h"
#include "platform/ui/ScrollView.h"
#include "tests/support/NetworkIdle.h"
#include "tests/support/PlanDefaults.h"
#include "tests/support/ScreenTestEnv.h"
#include "tests/support/Taps.h"
#include "tests/support/WindowToasts.h"

#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QTest>
#include <memory>

namespace {

// The same path registers the fake reply and counts the requests, so it must match what the page
// asks for letter for letter.
const QByteArray kAnswers = "/api/answe/updateWeightInfo";

} // namespace

class TestProblemIdentification final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase() { env.stop(); }
    void init();
    void cleanup();

    void stepsLabelsAndBack();
    void sendsAnswersAndOpensPlan16();
    void refusesBadAnswers_data();
    void refusesBadAnswers();
    void failedReplyAllowsRetry_data();
    void failedReplyAllowsRetry();
    void backAndNextDuringASlowSendSendOnce();
    void correctionDuringASendIsSent();
    void singleChoiceIsExclusive();

private:
    ProblemIdentificationViewController *open();
    void fill(const QString &height, const QString &weight, const QString &target);

    // One environment serves the whole class: started once, stopped once, and given a new case and
    // window before each test.
    ScreenTestEnv env;
    // Set by open() and cleared by cleanup() together with the window, so neither pointer may be
    // used before open() or kept across tests.
    JKBaseNavgationController *m_nav = nullptr;
    ProblemIdentificationViewController *m_page = nullptr;
};

void TestProblemIdentification::initTestCase()
{
    QVERIFY(env.start());
}

void TestProblemIdentification::init()
{
    // ISSUREQ outlives a page. Left over from an earlier test, it would break the checks that a
    // refused or failed send stores nothing.
    clearPlanDefaults();
    env.newCase();
    env.data().setReply("GET", kAnswers, FakeReply::envelope(200));
    // The plan page opened after a send gets a failed detail reply. That is enough here, since the
    // tests look only at its ids, its types and its place in the stack.
    env.data().setReply("GET", "/api/home/planDetail", FakeReply::envelope(500, QString()));
    env.freshWindow();
}

void TestProblemIdentification::cleanup()
{
    env.window.reset();
    m_nav = nullptr;
    m_page = nullptr;
}

ProblemIdentificationViewController *TestProblemIdentification::open()
{
    // The questionnaire is pushed over another page, as the plan list does.
    auto *root = new JKBaseViewController;
    m_nav = new JKBaseNavgationController(root);
    env.window->setRootViewController(m_nav);
    m_page = new ProblemIdentificationViewController;
    m_nav->pushViewController(m_page, false);
    m_nav->finishTransition();
    // Tests reach straight into the page's fields and buttons, so its view is loaded before the
    // page is handed out.
    m_page->loadViewIfNeeded();
    return m_page;
}

// Sets the texts directly, bad ones included; nothing is judged until next is pressed on the first
// page.
void TestProblemIdentification::fill(const QString &height, const QString &weight, const QString &target)
{
    m_page->oneView->height->setText(height);
    m_page->oneView->weight->setText(weight);
    m_page->oneView->target->setText(target);
}

void TestProblemIdentification::stepsLabelsAndBack()
{
    ProblemIdentificationViewController *page = open();
    QCOMPARE(page->theyLabel->text(), QStringLiteral("第1步1/5"));
    // The bar counts in percent: step 1 of 5 is 20, step 5 is 100.
    QCOMPARE(page->progressView1->value(), 20);
    // Valid answers are needed even to walk the pages, because the first page refuses to move on
    // with bad ones.
    fill("170", "65", "60");
    for (int i = 0; i < 4; ++i)
        page->nextButton->click();
    QCOMPARE(page->theyLabel->text(), QStringLiteral("第5步5/5"));
    QCOMPARE(page->progressView1->value(), 100);
    QCOMPARE(page->nextButton->text(), QStringLiteral("查看我的私人订制计划"));
    // Pages lie side by side, one screen width each, so the fifth starts at four widths. The
    // offset is compared without waiting, so it must already be final when click() returns.
    QCOMPARE(page->mainScrollview->contentOffset(), QPoint(4 * ScreenMetrics::width(), 0));
    QCOMPARE(page->threeView->titleLane->text(), QStringLiteral("您通常什么时候吃最后一餐"));

    page->backAction();
    QCOMPARE(page->theyLabel->text(), QStringLiteral("第4步4/5"));
    QCOMPARE(page->nextButton->text(), QStringLiteral("查看我的私人订制计划"));
    // Three more steps go from index 3 to 0. The questionnaire is then still on the stack above
    // its root, hence a count of 2.
    for (int i = 0; i < 3; ++i)
        page->backAction();
    QCOMPARE(page->viewIndex(), 0);
    QCOMPARE(m_nav->count(), 2);
    page->backAction(); // leaves the questionnaire
    m_nav->finishTransition();
    QCOMPARE(m_nav->count(), 1);
    // Reaching the last page and walking back sends nothing; only a press of next on page five
    // does.
    QVERIFY(env.data().requestsTo(kAnswers).isEmpty());
}

void TestProblemIdentification::sendsAnswersAndOpensPlan16()
{
    ProblemIdentificationViewController *page = open();
    // Decimals are used on purpose: the query must carry the texts as typed, not rounded.
    fill("172.5", "70.2", "62");
    for (int i = 0; i < 5; ++i)
        page->nextButton->click();
    QCOMPARE(page->viewIndex(), 5);
    // The request goes out through the event loop, so it is waited for rather than expected right
    // after the click.
    QTRY_COMPARE(env.data().requestsTo(kAnswers).size(), 1);
    const QMap<QString, QString> query = env.data().requestsTo(kAnswers).first().query();
    QCOMPARE(query.value("height"), QStringLiteral("172.5"));
    QCOMPARE(query.value("current_weight"), QStringLiteral("70.2"));
    QCOMPARE(query.value("target_weight"), QStringLiteral("62"));

    QTRY_VERIFY(qobject_cast<UserPlanViewController *>(m_nav->topViewController()));
    auto *detail = qobject_cast<UserPlanViewController *>(m_nav->topViewController());
    QCOMPARE(detail->ids(), QStringLiteral("16"));
    QCOMPARE(detail->types(), QStringLiteral("0"));
    QCOMPARE(UserDefaults::standardUserDefaults().stringForKey("ISSUREQ"), QStringLiteral("1"));

    page->nextButton->click(); // still sending: nothing more
    // Waiting until the network is idle gives a wrongly sent second request time to show up before
    // the count.
    QVERIFY(waitForRequestsSettled());
    QCOMPARE(env.data().requestsTo(kAnswers).size(), 1);
}

void TestProblemIdentification::refusesBadAnswers_data()
{
    QTest::addColumn<QString>("height");
    QTest::addColumn<QString>("weight");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("toast");
    // With every field bad, the height message is the one expected, so height is judged first.
    QTest::newRow("all empty") << ""
                               << ""
                               << "" << QStringLiteral("请输入正确的身高");
    // The target of 50 is also above 0, yet the weight message is expected: each field is judged
    // before the two weights are compared.
    QTest::newRow("zero weight") << "170"
                                 << "0"
                                 << "50" << QStringLiteral("请输入正确的当前体重");
    QTest::newRow("target above current") << "170"
                                          << "60"
                                          << "65" << QStringLiteral("目标体重只能小于当前体重哦");
}

void TestProblemIdentification::refusesBadAnswers()
{
    QFETCH(QString, height);
    QFETCH(QString, weight);
    QFETCH(QString, target);
    QFETCH(QString, toast);
    ProblemIdentificationViewController *page = open();
    fill(height, weight, target);
    page->nextButton->click();
    QCOMPARE(page->viewIndex(), 0);
    // On failure this prints the toasts that were shown, joined by a bar.
    QVERIFY2(toastTexts().contains(toast), qPrintable(toastTexts().join('|')));
    // An empty request list proves something only once pending traffic has had time to finish.
    QVERIFY(waitForRequestsSettled());
    QVERIFY(env.data().requestsTo(kAnswers).isEmpty());
    QVERIFY(UserDefaults::standardUserDefaults().stringForKey("ISSUREQ").isEmpty());
}

void TestProblemIdentification::failedReplyAllowsRetry_data()
{
    QTest::addColumn<FakeReply>("reply");
    QTest::addColumn<QString>("toast");
    // Here the service's own message must reach the user unchanged. The next row's HTML body
    // carries no such message, so the page's network wording is expected instead.
    QTest::newRow("refused") << FakeReply::envelope(500, QStringLiteral("保存失败")) << "保存失败";
    // This page has no loading overlay: without a word the tap would seem to do nothing.
    QTest::newRow("service not reached") << FakeReply::raw("<html>bad gateway</html>", "text/html", 502)
                                         << "网络连接失败，请检查网络后重试";
}

void TestProblemIdentification::failedReplyAllowsRetry()
{
    QFETCH(FakeReply, reply);
    QFETCH(QString, toast);
    // Replaces the accepting reply that init registered for this path.
    env.data().setReply("GET", kAnswers, reply);
    ProblemIdentificationViewController *page = open();
    fill("170", "65", "60");
    for (int i = 0; i < 5; ++i)
        page->nextButton->click();
    QTRY_COMPARE(env.data().requestsTo(kAnswers).size(), 1);
    // Comparing the whole list also proves that the error is reported once, not repeated.
    QTRY_COMPARE(env.feedback.errors, QStringList{toast});
    // Only a saved answer counts: the plan list must ask again.
    QVERIFY(UserDefaults::standardUserDefaults().stringForKey("ISSUREQ").isEmpty());
    QCOMPARE(m_nav->topViewController(), page);
    // The last page is shown again, and its button sends again at once.
    QTRY_COMPARE(page->viewIndex(), 4);
    QVERIFY(!page->isSending());
    QCOMPARE(page->nextButton->text(), QStringLiteral("查看我的私人订制计划"));
    // From here the same path accepts. The earlier request stays in the record, so the retry
    // brings the count to 2.
    env.data().setReply("GET", kAnswers, FakeReply::envelope(200));
    page->nextButton->click();
    QTRY_COMPARE(env.data().requestsTo(kAnswers).size(), 2);
    QTRY_VERIFY(qobject_cast<UserPlanViewController *>(m_nav->topViewController()));
    QCOMPARE(UserDefaults::standardUserDefaults().stringForKey("ISSUREQ"), QStringLiteral("1"));
}

void TestProblemIdentification::backAndNextDuringASlowSendSendOnce()
{
    FakeReply slow = FakeReply::envelope(200);
    // The delay keeps the reply outstanding while the taps below are made.
    slow.delayMs = 800;
    env.data().setReply("GET", kAnswers, slow);
    ProblemIdentificationViewController *page = open();
    // These taps go through the window instead of calling click() on the button, so the window has
    // to be on screen first.
    env.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(env.window.get()));
    fill("170", "65", "60");
    for (int i = 0; i < 5; ++i)
        tapThroughWindow(page->nextButton);
    QCOMPARE(page->viewIndex(), 5);
    QTRY_COMPARE(env.data().requestsTo(kAnswers).size(), 1);
    // If the reply had already arrived, the rest of the test would no longer cover going back
    // during a send.
    QVERIFY(page->isSending());

    // The send shows no overlay: the user goes back and asks for the plan again meanwhile.
    QAbstractButton *back = nullptr;
    // The back button is found by its accessible name, so renaming that breaks this test. The
    // check after the loop stops it before a null button is tapped.
    for (QAbstractButton *b : page->findChildren<QAbstractButton *>())
        if (b->accessibleName() == QStringLiteral("返回"))
            back = b;
    QVERIFY(back);
    tapThroughWindow(back);
    QCOMPARE(page->viewIndex(), 4);
    // No field was edited, so the request already on its way still matches the page and has to
    // serve for this press too.
    tapThroughWindow(page->nextButton);

    // One reply, one plan page.
    QTRY_VERIFY(qobject_cast<UserPlanViewController *>(m_nav->topViewController()));
    QVERIFY(waitForRequestsSettled());
    QCOMPARE(env.data().requestsTo(kAnswers).size(), 1);
    int details = 0;
    for (ViewController *vc : m_nav->viewControllers())
        details += qobject_cast<UserPlanViewController *>(vc) ? 1 : 0;
    QCOMPARE(details, 1);
    // Root page, questionnaire and a single plan page.
    QCOMPARE(m_nav->count(), 3);
}

// The user goes back and corrects the height while the answers are on their way: the accepted
// answer is for what the page no longer shows, so nothing is taken as answered until the service
// holds the corrected fields.
void TestProblemIdentification::correctionDuringASendIsSent()
{
    FakeReply held = FakeReply::envelope(200);
    // The reply is held until releaseStalled(), so the correction is certain to come before it,
    // which a fixed delay could not promise.
    held.stall = true;
    env.data().setReply("GET", kAnswers, held);
    ProblemIdentificationViewController *page = open();
    fill("172", "70", "60");
    for (int i = 0; i < 5; ++i)
        page->nextButton->click();
    QTRY_COMPARE(env.data().requestsTo(kAnswers).size(), 1);
    // The first step back leaves the sending state, 5 to 4; the other four reach the first page. A
    // sixth would leave the questionnaire.
    for (int i = 0; i < 5; ++i)
        page->backAction();
    QCOMPARE(page->viewIndex(), 0);
    page->oneView->height->setText("165");
    env.data().releaseStalled();
    // Both waits are needed before checking that nothing happened: the reply must have been
    // handled, and any request it might have set off must have ended.
    QTRY_VERIFY(!page->isSending());
    QVERIFY(waitForRequestsSettled());
    QCOMPARE(m_nav->topViewController(), page);
    QVERIFY(UserDefaults::standardUserDefaults().stringForKey("ISSUREQ").isEmpty());

    // Without a new reply the second send would be held as well.
    env.data().setReply("GET", kAnswers, FakeReply::envelope(200));
    for (int i = 0; i < 5; ++i)
        page->nextButton->click();
    QTRY_COMPARE(env.data().requestsTo(kAnswers).size(), 2);
    // Two requests are on record, the first with 172; only the last one must hold the corrected
    // height.
    QCOMPARE(env.data().requestsTo(kAnswers).last().query().value("height"), QStringLiteral("165"));
    QTRY_VERIFY(qobject_cast<UserPlanViewController *>(m_nav->topViewController()));
    QCOMPARE(UserDefaults::standardUserDefaults().stringForKey("ISSUREQ"), QStringLiteral("1"));
}

void TestProblemIdentification::singleChoiceIsExclusive()
{
    ProblemIdentificationViewController *page = open();
    fill("170", "65", "60");
    // Three presses lead from index 0 to 3, the page that holds fourView.
    for (int i = 0; i < 3; ++i)
        page->nextButton->click();
    ProblemChoiceView *choice = page->fourView;
    // The first option is chosen before the user touches anything.
    QCOMPARE(choice->chosenIndex(), 0);
    QVERIFY(choice->oneButton->isChecked());
    choice->threeButton->click();
    // The index is zero-based, so the third button gives 2.
    QCOMPARE(choice->chosenIndex(), 2);
    QVERIFY(choice->threeButton->isChecked());
    QVERIFY(!choice->oneButton->isChecked());
    choice->threeButton->click(); // the chosen option stays chosen
    QVERIFY(choice->threeButton->isChecked());
    // The label colours must follow the choice: the chosen label turns green and the one that lost
    // the choice goes back to grey.
    QCOMPARE(choice->threeLabel->palette().color(QPalette::WindowText), QColor("#27CE99"));
    QCOMPARE(choice->ONELabel->palette().color(QPalette::WindowText), QColor("#AFB3CC"));
}

QTEST_MAIN(TestProblemIdentification)
#include "tst_problem_identification.moc"
