// The feedback page: submitting, the hint text, and the hidden ten-tap account line.
#include "account/QuestionViewController.h"
#include "platform/ui/NavigationController.h"
#include "tests/account/AccountTestEnv.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QJsonObject>
#include <QJsonValue>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>

using namespace AccountTest;

// Each test calls open(), which puts the page over a plain root. A stack count of 2 therefore
// means the page is still there, and 1 means it has closed.
class TestFeedback final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void submitThanksAndCloses();
    void submitWithoutAQuestionAsksForIt_data();
    void submitWithoutAQuestionAsksForIt();
    void hintClearsButTypedTextStays();
    void diagnosticLine_data();
    void diagnosticLine();
    void tenTapsWithinTenSecondsAsk();

private:
    QuestionViewController *open();

    ScreenTestEnv env;
    // Set by open(), so a test must call that before it reads the count.
    NavigationController *m_nav = nullptr;
};

void TestFeedback::initTestCase()
{
    QVERIFY(env.start());
}

void TestFeedback::cleanupTestCase()
{
    env.stop();
}

void TestFeedback::init()
{
    // Replaces the whole store, so u-9 is the uid the copied account line has to show.
    defaults().replaceAll({{"UID", "u-9"}});
    env.account().clearRequests();
    env.account().setReply(
        "GET", "/user/info",
        FakeReply::envelope(200, "ok", QJsonObject{{"isSign", 1}, {"user_create", "2024-03-01 08:00:00"}}));
}

void TestFeedback::cleanup()
{
    env.window.reset();
}

QuestionViewController *TestFeedback::open()
{
    m_nav = showInWindow(env.freshWindow(), new ViewController);
    auto *page = new QuestionViewController;
    m_nav->pushViewController(page, false);
    // Loads the view now, because the tests use the page's text field and buttons straight after
    // open().
    page->loadViewIfNeeded();
    return page;
}

void TestFeedback::submitThanksAndCloses()
{
    QuestionViewController *page = open();
    QVERIFY(page->isShowingPlaceholder());
    // Editing has to begin before the typing, so that the hint is cleared and the keys do not add
    // to it.
    page->textViewDidBeginEditing();
    QTest::keyClicks(page->textV, QStringLiteral("timer"));
    // Ready as soon as there is text, before editing ends.
    QVERIFY(page->gobutton->isSelected());
    QTest::mouseClick(page->gobutton, Qt::LeftButton);
    QTRY_COMPARE(m_nav->count(), 1);
    QVERIFY(toastTexts(env.window.get()).contains("提交成功"));
    QCOMPARE(env.account().requestCount(), 0);
}

void TestFeedback::submitWithoutAQuestionAsksForIt_data()
{
    QTest::addColumn<bool>("edited"); // the hint cleared by editing, nothing typed
    QTest::newRow("hint shown") << false;
    QTest::newRow("emptied") << true;
}

void TestFeedback::submitWithoutAQuestionAsksForIt()
{
    QFETCH(bool, edited);
    QuestionViewController *page = open();
    if (edited) {
        page->textViewDidBeginEditing();
        // Typing one character and deleting it takes the text from empty to filled and back, so
        // the submit button has to lose its ready state again.
        QTest::keyClicks(page->textV, QStringLiteral("x"));
        QTest::keyClick(page->textV, Qt::Key_Backspace);
        QVERIFY(page->textV->toPlainText().isEmpty());
    }
    QVERIFY(!page->gobutton->isSelected());
    QTest::mouseClick(page->gobutton, Qt::LeftButton);
    QTRY_VERIFY(toastTexts(env.window.get()).contains("请输入您的问题"));
    QVERIFY(!toastTexts(env.window.get()).contains("提交成功"));
    // Lets a pending close run before the count is read; without this the check could pass too
    // early.
    QCoreApplication::processEvents();
    QCOMPARE(m_nav->count(), 2);
}

void TestFeedback::hintClearsButTypedTextStays()
{
    QuestionViewController *page = open();
    QCOMPARE(page->textV->toPlainText(), QStringLiteral("请输入您的问题..."));
    page->textViewDidBeginEditing();
    QCOMPARE(page->textV->toPlainText(), QString());
    // Ending with no text brings the hint back. The hint is text in the same field, so the button
    // must not take it for a question.
    page->textViewDidEndEditing();
    QVERIFY(page->isShowingPlaceholder());
    QVERIFY(!page->gobutton->isSelected());

    page->textViewDidBeginEditing();
    page->textV->setPlainText("计时不准");
    page->textViewDidEndEditing();
    QVERIFY(page->gobutton->isSelected());
    page->textViewDidBeginEditing();
    QCOMPARE(page->textV->toPlainText(), QStringLiteral("计时不准"));

    // Return ends editing instead of adding a line.
    page->textV->setFocus();
    QTest::keyClick(page->textV, Qt::Key_Return);
    QCOMPARE(page->textV->toPlainText(), QStringLiteral("计时不准"));
}

void TestFeedback::diagnosticLine_data()
{
    QTest::addColumn<QJsonObject>("data");
    QTest::addColumn<bool>("hasUid");
    QTest::addColumn<QString>("line");
    QTest::newRow("all present") << QJsonObject{{"isSign", 1}, {"user_create", "2024-03-01"}} << true
                                 << "isSign：1     user_create：2024-03-01     uid：u-9 ";
    // isSign is there but null and user_create is absent, and both print as (null). The uid does
    // too, although the test passes "u-9", because hasUid is false.
    QTest::newRow("all missing") << QJsonObject{{"isSign", QJsonValue()}} << false
                                 << "isSign：(null)     user_create：(null)     uid：(null) ";
}

void TestFeedback::diagnosticLine()
{
    QFETCH(QJsonObject, data);
    QFETCH(bool, hasUid);
    QFETCH(QString, line);
    QCOMPARE(QuestionViewController::diagnosticLine(data, "u-9", hasUid), line);
}

void TestFeedback::tenTapsWithinTenSecondsAsk()
{
    MockClock &clock = env.clock;
    QuestionViewController *page = open();

    // Nine taps, a pause past the reset, one more: nothing.
    for (int i = 0; i < 9; ++i)
        QTest::mouseClick(page->blankButton, Qt::LeftButton, {}, QPoint(10, 600));
    // Eleven seconds is past the ten-second window the first tap opened, so the next tap counts as
    // 1 and not as the tenth.
    clock.advanceSeconds(11);
    QTest::mouseClick(page->blankButton, Qt::LeftButton, {}, QPoint(10, 600));
    QCOMPARE(page->count.count(), 1);

    // The first tap's reset is what counts: nine more within its ten seconds make ten.
    clock.advanceSeconds(9);
    // The lone tap came at second 11 and it is now second 20, inside the window that ends at 21,
    // so 1 + 9 makes ten.
    for (int i = 0; i < 9; ++i)
        page->kongbaicLCIK();
    // The spy can be made after the taps because the copy waits for the /user/info reply, which
    // comes later through the event loop.
    QSignalSpy copied(page, &QuestionViewController::diagnosticCopied);
    QVERIFY(copied.wait(3000));
    QCOMPARE(env.account().count("/user/info"), 1);
    QCOMPARE(QGuiApplication::clipboard()->text(),
             QStringLiteral("isSign：1     user_create：2024-03-01 08:00:00     uid：u-9 "));

    // An eleventh tap in the same window asks again; after the window it starts over.
    page->kongbaicLCIK();
    QVERIFY(copied.wait(3000));
    QCOMPARE(env.account().count("/user/info"), 2);
    // Second 22 is past the window's end at 21, so the next tap starts a new count at 1.
    clock.advanceSeconds(2);
    page->kongbaicLCIK();
    QCOMPARE(page->count.count(), 1);
}

QTEST_MAIN(TestFeedback)
#include "tst_feedback.moc"
