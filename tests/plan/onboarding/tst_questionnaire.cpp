/*
 * Drives the weight-plan questionnaire through a real window, with taps and key presses on one
 * side and canned service replies on the other. A typical test walks the local steps, lets the
 * range request open the target step, sends the answers and then checks both the query that went
 * out and the level page pushed on the navigation stack. The fixture is rebuilt before each test
 * or data row, with a stored identifier and successful replies, so a test changes just the reply,
 * field or identifier it is about. Replies arrive through the event loop, so checks that depend on
 * one have to wait for it instead of reading the state right after the tap.
 */
#include "core/ActivationService.h"
#include "core/UserDefaults.h"
#include "core/ui/JKBaseNavgationController.h"
#include "plan/onboarding/LeadTheProblemViewController.h"
#include "plan/onboarding/OnboardingAnswers.h"
#include "plan/onboarding/OnboardingCardButton.h"
#include "plan/onboarding/OnboardingPicture.h"
#include "plan/onboarding/OnboardingProgressBar.h"
#include "plan/onboarding/OnboardingStyle.h"
#include "plan/onboarding/anserFourView.h"
#include "plan/onboarding/anserOneView.h"
#include "plan/onboarding/anserThreeView.h"
#include "plan/onboarding/anserTwo.h"
#include "plan/onboarding/leadResultsViewController.h"
#include "plan/onboarding/leadreportBeforeViewController.h"
#include "platform/ui/Alert.h"
#include "platform/ui/Button.h"
#include "platform/ui/Theme.h"
#include "platform/ui/Window.h"
#include "tests/support/ScreenTestEnv.h"
#include "tests/support/Taps.h"
#include "tests/support/WindowToasts.h"

#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using Params = QMap<QString, QString>;

namespace {
// Replies are registered and requests counted under these exact strings, so the spelling must
// match what the questionnaire requests, odd as it looks.
const QByteArray kRange = "/api/answe/byWeightRange";
const QByteArray kAnswers = "/api/answe/createWeightInfo";
const QByteArray kLevels = "/api/answe/byTargetTime";

// The three values are strings, and the target step shows them as they come: a max of "70" reads
// "56.2~70", with no decimals added.
FakeReply rangeReply(const QString &min, const QString &max, const QString &bmi)
{
    return FakeReply::envelope(200, "ok", QJsonObject{{"min", min}, {"max", max}, {"bmi", bmi}});
}
} // namespace

// Qt Test runs the private slots as tests in the order they are declared. A slot ending in _data
// supplies the rows for the slot of the same name, and init() and cleanup() surround every row, so
// nothing typed or sent in one row is seen by the next.
class TestQuestionnaire final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void stepsLabelsAndBack();
    void optionPages();
    void rangeWithDefaultsThenAnswers();
    void rangeRefusedStaysAndRetries_data();
    void rangeRefusedStaysAndRetries();
    void newRangeAfterGoingBack();
    void chosenAnswersAreSent();
    void badHeightOrWeightRefused();
    void targetCheck_data();
    void targetCheck();
    void answersResendAfterFailure_data();
    void answersResendAfterFailure();
    void answersWaitForIdentifier();
    void lateIdentifierOffersRetry_data();
    void lateIdentifierOffersRetry();
    void lateIdentifierStillSendsOnItsOwn();
    void doubleTapOnTheLastNextOpensOneLevelPage();
    void acceptedAnswersAreNotSentAgain_data();
    void acceptedAnswersAreNotSentAgain();
    void optionTextsAreDrawnInTheirColours();
    void emptyNumberFieldShowsItsDefault_data();
    void emptyNumberFieldShowsItsDefault();

private:
    void open();
    void tapNext();
    void goToStep(int step);
    LeadTheProblemViewController *page() const { return m_page; }

    ScreenTestEnv env;
    // Guarded pointers, not owners: both turn null when the controllers are destroyed, so a test
    // that outlives its window meets null and not a dangling address.
    QPointer<JKBaseNavgationController> m_nav;
    QPointer<LeadTheProblemViewController> m_page;
};

void TestQuestionnaire::initTestCase()
{
    QVERIFY(env.start());
}

void TestQuestionnaire::cleanupTestCase()
{
    // The activation service is shared by the whole process, so it is reset before the environment
    // it talks to stops.
    ActivationService::shared().reset();
    env.stop();
}

void TestQuestionnaire::init()
{
    ActivationService::shared().reset();
    // With an identifier stored, the answers go out at once. The tests about waiting for
    // activation remove this key first.
    UserDefaults::standardUserDefaults().setObject("u-1", "UID");
    env.clearServices();
    env.data().setReply("GET", kRange, rangeReply("50.1", "62.3", "22.5"));
    env.data().setReply("GET", kAnswers, FakeReply::envelope(200, "ok", QJsonObject{}));
    env.data().setReply("GET", kLevels, FakeReply::envelope(200, "ok", QJsonObject{}));
    env.feedback.reset();
    clearToasts();
    // Opened last, so that the page meets the stored identifier, the replies and cleared feedback
    // from its first moment.
    open();
}

namespace {
// The alert button with this title, or null.
Button *alertButton(Alert *alert, const QString &title)
{
    // A null alert gives an empty list, so the loop is skipped and the result is null. Callers can
    // pass waitAlert() without checking it first.
    for (Button *button : alert ? alert->buttons() : QList<Button *>{}) {
        if (button->title() == title)
            return button;
    }
    return nullptr;
}
} // namespace

void TestQuestionnaire::cleanup()
{
    // Qt Test calls this after a failed test too, so a failure does not leave its window open for
    // the next one.
    env.window.reset();
}

void TestQuestionnaire::open()
{
    env.freshWindow();
    m_page = new LeadTheProblemViewController;
    m_nav = new JKBaseNavgationController(m_page);
    env.window->setRootViewController(m_nav);
    env.window->show();
    // Taps need a window that is really on screen. A failed check in this helper returns from the
    // helper alone, and the calling function goes on.
    QVERIFY(QTest::qWaitForWindowExposed(env.window.get()));
    QVERIFY(m_page->isViewLoaded());
}

void TestQuestionnaire::tapNext()
{
    QTest::mouseClick(page()->nextButton, Qt::LeftButton);
}

// Moves forward to a step before the range request (0..4).
void TestQuestionnaire::goToStep(int step)
{
    // The index is read again after each tap, because these steps change without waiting for a
    // reply. The loop ends only by reaching the step, so the fields on the way must hold values
    // that next accepts. Step 5 is out of range here: it opens when the range reply arrives, not
    // on the tap.
    while (page()->viewIndex() < step)
        tapNext();
    QCOMPARE(page()->viewIndex(), step);
}

void TestQuestionnaire::stepsLabelsAndBack()
{
    const QStringList titles = {"您想通过轻断食收获什么", "您对轻断食了解多少", "选择您的性别", "您的身高是",
                                "您的体重是"};
    const QStringList images = {"lead_back", "lead_back", "lead_back_sex", "lead_back_weight", "lead_back_height"};
    QVERIFY(page()->backButton->isHidden());
    for (int k = 0; k < titles.size(); ++k) {
        QCOMPARE(page()->viewIndex(), k);
        // Both %1 markers are replaced by the same argument, so k = 0 gives "第1步1/6".
        QCOMPARE(page()->TheyLabel->text(), QStringLiteral("第%1步%1/6").arg(k + 1));
        QCOMPARE(page()->titleLabel->text(), titles[k]);
        QCOMPARE(page()->lead_back_imageV->imageName(), images[k]);
        // Each of these steps adds 0.17, so step 5 of 6 stands at 0.85. The last step is set to
        // exactly 1.0 instead of 6 * 0.17 = 1.02. The tolerance absorbs floating-point rounding.
        QVERIFY(qAbs(page()->progressView1->progress() - (k + 1) * 0.17) < 1e-9);
        QCOMPARE(page()->backButton->isHidden(), k == 0);
        if (k + 1 < titles.size())
            tapNext();
    }
    // Walking to the weight step asks the service for nothing. The range request belongs to the
    // tap that leaves it.
    QCOMPARE(env.data().count(kRange), 0);

    for (int k = 3; k >= 0; --k) {
        QTest::mouseClick(page()->backButton, Qt::LeftButton);
        QCOMPARE(page()->viewIndex(), k);
        QCOMPARE(page()->TheyLabel->text(), QStringLiteral("第%1步%1/6").arg(k + 1));
    }
    QVERIFY(page()->backButton->isHidden());
    // The button is hidden on this step, so its handler is called directly.
    page()->backAction(); // nothing before the first step
    QCOMPARE(page()->viewIndex(), 0);
}

void TestQuestionnaire::optionPages()
{
    anserOneView *goal = page()->oneView();
    // The goal page starts with nothing chosen, unlike the two pages after it, where the first
    // option is already chosen. That is why untouched answers carry an empty target_content but a
    // level and a sex.
    QCOMPARE(goal->chosenIndex(), -1);
    QStringList reported;
    goal->oneViewBlock = [&](const QString &text) { reported << text; };
    QTest::mouseClick(goal->threeButton, Qt::LeftButton);
    QTest::mouseClick(goal->threeButton, Qt::LeftButton); // already chosen: no callback
    QTest::mouseClick(goal->oneButton, Qt::LeftButton);
    // Three taps give two reports: the first choice of the third option, nothing for its repeat,
    // then the first option. The callback marks a change of choice, not a tap.
    QCOMPARE(reported, (QStringList{"排毒养颜", "减肥瘦身"}));
    QCOMPARE(goal->oneImage->imageName(), "lead_jianfeiselect");
    QCOMPARE(goal->threeImage->imageName(), "lead_paidu");
    QCOMPARE(OnboardingStyle::textColorOf(goal->ONELabel), QColor("#27CE99"));
    QCOMPARE(OnboardingStyle::textColorOf(goal->threeLabel), QColor("#AFB3CC"));
    QVERIFY(goal->oneButton->isChecked());
    QVERIFY(!goal->threeButton->isChecked());

    anserTwo *knowledge = page()->twoView();
    QCOMPARE(knowledge->chosenIndex(), 0);
    QCOMPARE(OnboardingStyle::textColorOf(knowledge->oneTitleLable), QColor("#27CE99"));
    QStringList levels;
    knowledge->twoViewBlock = [&](const QString &text) { levels << text; };
    QTest::mouseClick(knowledge->oneButton, Qt::LeftButton);
    QTest::mouseClick(knowledge->threeButton, Qt::LeftButton);
    // The first option is chosen from the start, so tapping it reports nothing. The third reports
    // "3", the option's number counted from one, which is also the form of the level sent with the
    // answers.
    QCOMPARE(levels, QStringList{"3"});
    QCOMPARE(OnboardingStyle::textColorOf(knowledge->threeSublabel), QColor("#27CE99"));
    QCOMPARE(OnboardingStyle::textColorOf(knowledge->oneSubLable), QColor("#AFB3CC"));

    anserThreeView *sex = page()->threeView();
    QCOMPARE(sex->onelabel->text(), "女");
    QCOMPARE(OnboardingStyle::textColorOf(sex->onelabel), QColor("#749CFE"));
    QStringList sexes;
    sex->threeViewBlock = [&](const QString &text) { sexes << text; };
    QTest::mouseClick(sex->oneButton, Qt::LeftButton);
    QTest::mouseClick(sex->twoButton, Qt::LeftButton);
    QTest::mouseClick(sex->oneButton, Qt::LeftButton);
    // The first tap hits the option already chosen and is silent. The second button then reports
    // "1" and the first, labelled 女, reports "2", so the codes run opposite to the button order.
    QCOMPARE(sexes, (QStringList{"1", "2"}));
}

void TestQuestionnaire::rangeWithDefaultsThenAnswers()
{
    goToStep(4);
    // The target page does not exist until a range has been received. Code that runs before that
    // must ask hasSixView() first.
    QVERIFY(!page()->hasSixView());
    tapNext();
    QTRY_COMPARE_WITH_TIMEOUT(page()->viewIndex(), 5, 5000);
    // Nothing was typed, so the defaults of the height and weight fields go out as if they had
    // been entered.
    QCOMPARE(env.data().requestsTo(kRange).value(0).query(), (Params{{"height", "170"}, {"weight", "60"}}));
    QCOMPARE(env.feedback.loadingShown, 1);
    QVERIFY(env.feedback.visible.isEmpty());
    QCOMPARE(page()->TheyLabel->text(), "第6步6/6");
    QCOMPARE(page()->lead_back_imageV->imageName(), "lead_back_mubiao");
    QCOMPARE(page()->progressView1->progress(), 1.0);
    QCOMPARE(page()->sixView()->fanweiLabel->text(), "50.1~62.3");
    QCOMPARE(page()->sixView()->dangqianLabel->text(), "当前BMI:22.5");
    QVERIFY(!page()->sixView()->hideenView->isHidden());
    QCOMPARE(page()->sixView()->textF->placeholderText(), "53.7");

    tapNext();
    QVERIFY(page()->isSendingAnswers());
    // The index moves past the last step while the answers are being sent. It returns to 5 if the
    // send fails, and it is also 5 once the user comes back from the level page.
    QCOMPARE(page()->viewIndex(), 6);
    QTRY_VERIFY_WITH_TIMEOUT(m_nav->count() == 2, 5000);
    // The whole query is compared, so an extra or missing parameter fails too. The values are the
    // untouched state: first sex option "2", first knowledge option "1", no goal, and the defaults
    // 170, 60 and 53.7.
    QCOMPARE(env.data().requestsTo(kAnswers).value(0).query(), (Params{{"sex", "2"},
                                                                       {"height", "170"},
                                                                       {"current_weight", "60"},
                                                                       {"target_weight", "53.7"},
                                                                       {"target_content", ""},
                                                                       {"level", "1"}}));
    auto *levels = qobject_cast<leadResultsViewController *>(m_nav->topViewController());
    QVERIFY(levels);
    QCOMPARE(levels->currentW, "60kg");
    QCOMPARE(levels->targetW, "53.7kg");
    QVERIFY(!page()->isSendingAnswers());
}

void TestQuestionnaire::rangeRefusedStaysAndRetries_data()
{
    // The two ways a request can fail: a well-formed envelope carrying an error code, and a reply
    // that is no envelope at all. Both must leave the user on the weight step.
    QTest::addColumn<FakeReply>("reply");
    QTest::newRow("refused") << FakeReply::envelope(400, "身高有误");
    QTest::newRow("transport") << FakeReply::raw("", "text/plain", 502);
}

void TestQuestionnaire::rangeRefusedStaysAndRetries()
{
    QFETCH(FakeReply, reply);
    env.data().setReply("GET", kRange, reply);
    goToStep(4);
    tapNext();
    // Waiting for the request to arrive first ties the overlay check below to this request.
    QVERIFY(env.data().waitForRequests(1));
    QTRY_VERIFY_WITH_TIMEOUT(env.feedback.visible.isEmpty(), 5000);
    QCOMPARE(page()->viewIndex(), 4);
    QCOMPARE(page()->TheyLabel->text(), "第5步5/6");

    env.data().setReply("GET", kRange, rangeReply("45", "55", "20"));
    tapNext();
    QTRY_COMPARE_WITH_TIMEOUT(page()->viewIndex(), 5, 5000);
    // The second tap asks again: a failed range is not remembered and does not block the step.
    QCOMPARE(env.data().count(kRange), 2);
}

void TestQuestionnaire::newRangeAfterGoingBack()
{
    goToStep(4);
    tapNext();
    QTRY_COMPARE_WITH_TIMEOUT(page()->viewIndex(), 5, 5000);
    QTest::mouseClick(page()->backButton, Qt::LeftButton);
    QCOMPARE(page()->viewIndex(), 4);
    page()->fiveView()->textF->setText("80");
    env.data().setReply("GET", kRange, rangeReply("56.2", "70", "27.7"));
    tapNext();
    // The target page already exists from the first visit and still holds 22.5, so the wait is on
    // the new text. This shows that the second reply refreshes the existing page.
    QTRY_COMPARE_WITH_TIMEOUT(page()->sixView()->dangqianLabel->text(), QStringLiteral("当前BMI:27.7"), 5000);
    QCOMPARE(page()->viewIndex(), 5);
    QCOMPARE(page()->sixView()->fanweiLabel->text(), "56.2~70");
    // Index 1 is the second range request. It must carry the edited weight and not the default
    // sent the first time.
    QCOMPARE(env.data().requestsTo(kRange).value(1).query().value("weight"), "80");
}

void TestQuestionnaire::chosenAnswersAreSent()
{
    // The pages can be filled in before they are reached, because their accessors work from step
    // 0. The walk afterwards must keep these choices.
    QTest::mouseClick(page()->oneView()->twoButton, Qt::LeftButton);
    QTest::mouseClick(page()->twoView()->twoButton, Qt::LeftButton);
    QTest::mouseClick(page()->threeView()->twoButton, Qt::LeftButton);
    page()->fourView()->textF->setText("181.5");
    page()->fiveView()->textF->setText("92");
    goToStep(4);
    tapNext();
    QTRY_COMPARE_WITH_TIMEOUT(page()->viewIndex(), 5, 5000);
    page()->sixView()->textF->setText("75.5");
    tapNext();
    QTRY_VERIFY_WITH_TIMEOUT(m_nav->count() == 2, 5000);
    // Typed numbers go out as written, 181.5 included. The goal travels as its text, while sex and
    // level travel as codes.
    QCOMPARE(env.data().requestsTo(kAnswers).value(0).query(), (Params{{"sex", "1"},
                                                                       {"height", "181.5"},
                                                                       {"current_weight", "92"},
                                                                       {"target_weight", "75.5"},
                                                                       {"target_content", "保持健康"},
                                                                       {"level", "2"}}));
    auto *levels = qobject_cast<leadResultsViewController *>(m_nav->topViewController());
    QVERIFY(levels);
    QCOMPARE(levels->targetW, "75.5kg");
}

void TestQuestionnaire::badHeightOrWeightRefused()
{
    page()->fourView()->textF->setText("0");
    // Step 3 is reached even with a height of 0 waiting there, since a field is checked when its
    // own step is left.
    goToStep(3);
    tapNext();
    QCOMPARE(page()->viewIndex(), 3);
    QCOMPARE(toastTexts(), QStringList{OnboardingAnswers::kBadHeight});

    clearToasts();
    page()->fourView()->textF->setText("172");
    QTest::keyClick(page()->fourView()->textF, Qt::Key_Return); // Return moves on like next
    QCOMPARE(page()->viewIndex(), 4);
    // A lone point can be entered but is not a number, so it is refused with the weight message,
    // just as a height of 0 is with its own.
    page()->fiveView()->textF->setText(".");
    tapNext();
    QCOMPARE(page()->viewIndex(), 4);
    QCOMPARE(toastTexts(), QStringList{OnboardingAnswers::kBadWeight});
    // Lets any request still under way arrive, so that the zero below means none was sent and not
    // that it was read too early.
    QVERIFY(waitForRequestsSettled());
    QCOMPARE(env.data().count(kRange), 0);
}

void TestQuestionnaire::targetCheck_data()
{
    QTest::addColumn<QString>("current");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("toast"); // "" when the answers go out

    QTest::newRow("below") << "70"
                           << "60"
                           << "";
    // Equality is allowed: 70 against 70 is sent and 70.5 is refused. The suggested range does not
    // limit the target, as 70 is above the 62.3 that the range reply gives as maximum.
    QTest::newRow("equal") << "70"
                           << "70"
                           << "";
    QTest::newRow("above") << "70"
                           << "70.5" << OnboardingAnswers::kTargetAboveCurrent;
    // The empty target goes out as 53.7: above a current weight of 50.
    QTest::newRow("empty target above") << "50"
                                        << "" << OnboardingAnswers::kTargetAboveCurrent;
    QTest::newRow("not a number") << "70"
                                  << "." << OnboardingAnswers::kBadTarget;
}

void TestQuestionnaire::targetCheck()
{
    QFETCH(QString, current);
    QFETCH(QString, target);
    QFETCH(QString, toast);
    page()->fiveView()->textF->setText(current);
    // The current weight has to be typed before this walk, because leaving the weight step is what
    // sends it.
    goToStep(4);
    tapNext();
    QTRY_COMPARE_WITH_TIMEOUT(page()->viewIndex(), 5, 5000);
    page()->sixView()->textF->setText(target);
    tapNext();
    if (toast.isEmpty()) {
        QTRY_VERIFY_WITH_TIMEOUT(m_nav->count() == 2, 5000);
        QCOMPARE(env.data().count(kAnswers), 1);
        return;
    }
    QCOMPARE(toastTexts(), QStringList{toast});
    // A refused target keeps the user on the last step and never enters the sending state, so next
    // can be tapped again after a correction.
    QCOMPARE(page()->viewIndex(), 5);
    QVERIFY(!page()->isSendingAnswers());
    QVERIFY(waitForRequestsSettled());
    QCOMPARE(env.data().count(kAnswers), 0);
}

void TestQuestionnaire::answersResendAfterFailure_data()
{
    QTest::addColumn<FakeReply>("reply");
    QTest::newRow("refused") << FakeReply::envelope(500, "服务繁忙");
    // Status 200 alone does not count as success: a body that is not an envelope is treated as a
    // failed send.
    QTest::newRow("transport") << FakeReply::raw("oops", "text/html", 200);
}

void TestQuestionnaire::answersResendAfterFailure()
{
    QFETCH(FakeReply, reply);
    goToStep(4);
    tapNext();
    QTRY_COMPARE_WITH_TIMEOUT(page()->viewIndex(), 5, 5000);

    FakeReply stalled = reply;
    // The stalled reply is held until it is released below, so the extra taps surely fall while
    // the request is in flight and do not depend on timing.
    stalled.stall = true;
    env.data().setReply("GET", kAnswers, stalled);
    tapNext();
    // Counts everything sent to the data service so far: the range request and then the answers.
    QVERIFY(env.data().waitForRequests(2));
    tapNext(); // in flight: ignored
    tapNext();
    env.data().releaseStalled();
    QTRY_VERIFY_WITH_TIMEOUT(!page()->isSendingAnswers(), 5000);
    QCOMPARE(env.data().count(kAnswers), 1);
    QCOMPARE(m_nav->count(), 1);
    // Failure takes the index back from 6 to 5 and clears the sending state, which is what lets
    // the next tap send again.
    QCOMPARE(page()->viewIndex(), 5);

    // The user sends again, and this time it goes through.
    env.data().setReply("GET", kAnswers, FakeReply::envelope(200, "ok", QJsonObject{}));
    tapNext();
    QTRY_VERIFY_WITH_TIMEOUT(m_nav->count() == 2, 5000);
    QCOMPARE(env.data().count(kAnswers), 2);
}

void TestQuestionnaire::answersWaitForIdentifier()
{
    UserDefaults::standardUserDefaults().removeObjectForKey("UID");
    FakeReply activation = FakeReply::envelope(200, "ok", QJsonObject{{"uid", "anon-5"}});
    activation.stall = true;
    env.account().setReply("GET", "/launch/on_activate", activation);
    goToStep(4);
    tapNext();
    // The range step opens although no identifier is stored and activation is stalled. Only the
    // sending of the answers waits for one.
    QTRY_COMPARE_WITH_TIMEOUT(page()->viewIndex(), 5, 5000);

    tapNext();
    QVERIFY(env.account().waitForRequests(1));
    QVERIFY(page()->isSendingAnswers());
    QCOMPARE(env.feedback.visible.size(), 1); // waiting under the overlay
    QCOMPARE(env.data().count(kAnswers), 0);

    env.account().releaseStalled();
    QTRY_VERIFY_WITH_TIMEOUT(m_nav->count() == 2, 5000);
    const FakeRequest sent = env.data().requestsTo(kAnswers).value(0);
    // The answers carry the identifier that activation has just returned, which shows they were
    // held back and not sent early without it.
    QCOMPARE(sent.header("uid"), QByteArray("anon-5"));
    QVERIFY(env.feedback.visible.isEmpty());
}

void TestQuestionnaire::lateIdentifierOffersRetry_data()
{
    QTest::addColumn<FakeReply>("refusal");
    QTest::newRow("refused") << FakeReply::envelope(500, "服务繁忙");
    QTest::newRow("unreachable") << FakeReply::raw("", "text/plain", 502);
}

void TestQuestionnaire::lateIdentifierOffersRetry()
{
    QFETCH(FakeReply, refusal);
    // A short limit, so the wait runs out quickly in the test. It has to be set before the tap
    // that starts the wait.
    ActivationService::shared().setWaitLimitMs(300);
    UserDefaults::standardUserDefaults().removeObjectForKey("UID");
    env.account().setReply("GET", "/launch/on_activate", refusal);
    page()->fourView()->textF->setText("168");
    page()->fiveView()->textF->setText("71");
    goToStep(4);
    tapNext();
    QTRY_COMPARE_WITH_TIMEOUT(page()->viewIndex(), 5, 5000);
    page()->sixView()->textF->setText("64.5");
    tapNext();

    // The overlay does not stay: after the wait the user is offered a retry.
    QTRY_VERIFY_WITH_TIMEOUT(page()->waitAlert(), 5000);
    QVERIFY(env.feedback.visible.isEmpty());
    Button *retry = alertButton(page()->waitAlert(), QStringLiteral("重试"));
    QVERIFY(retry);
    QCOMPARE(env.data().count(kAnswers), 0);
    // The typed values must survive the wait, because the retry sends what the fields hold and the
    // user is not asked for them again.
    QCOMPARE(page()->fourView()->textF->text(), "168");
    QCOMPARE(page()->fiveView()->textF->text(), "71");
    QCOMPARE(page()->sixView()->textF->text(), "64.5");

    // A retry that fails again comes back to the same offer.
    const int asked = env.account().requestCount();
    QTest::mouseClick(retry, Qt::LeftButton);
    QVERIFY(env.account().waitForRequests(asked + 1));
    QTRY_VERIFY_WITH_TIMEOUT(page()->waitAlert() && page()->waitAlert()->isVisible(), 5000);
    QVERIFY(env.feedback.visible.isEmpty());

    // With the service back, the retry sends the answers as typed.
    env.account().setReply("GET", "/launch/on_activate",
                           FakeReply::envelope(200, "ok", QJsonObject{{"uid", "anon-8"}}));
    // The button is looked up again, since the offer now on screen need not be the alert that held
    // the earlier button.
    QTest::mouseClick(alertButton(page()->waitAlert(), QStringLiteral("重试")), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(m_nav->count() == 2, 5000);
    const FakeRequest sent = env.data().requestsTo(kAnswers).value(0);
    QCOMPARE(sent.header("uid"), QByteArray("anon-8"));
    QCOMPARE(sent.query().value("height"), "168");
    QCOMPARE(sent.query().value("current_weight"), "71");
    QCOMPARE(sent.query().value("target_weight"), "64.5");
    // Two waits failed and one succeeded, yet the answers went out once: a wait that runs out
    // leaves no second send behind.
    QCOMPARE(env.data().count(kAnswers), 1);
    QTRY_VERIFY(!page()->waitAlert());
}

void TestQuestionnaire::lateIdentifierStillSendsOnItsOwn()
{
    ActivationService::shared().setWaitLimitMs(200);
    UserDefaults::standardUserDefaults().removeObjectForKey("UID");
    env.account().setReply("GET", "/launch/on_activate", FakeReply::envelope(500, "服务繁忙"));
    goToStep(4);
    tapNext();
    QTRY_COMPARE_WITH_TIMEOUT(page()->viewIndex(), 5, 5000);
    tapNext();
    QTRY_VERIFY_WITH_TIMEOUT(page()->waitAlert(), 5000);

    // The activation's own retry gets an identifier: the alert goes and the answers go out.
    env.account().setReply("GET", "/launch/on_activate",
                           FakeReply::envelope(200, "ok", QJsonObject{{"uid", "anon-9"}}));
    // Lets the failed activation finish before the next attempt, so that its refusal cannot be
    // mistaken for the new reply.
    QVERIFY(waitForNetworkIdle());
    // Nobody touches the alert here. The identifier arrives by another route, and the page must
    // still notice it, close the alert and send.
    ActivationService::shared().retry();
    QTRY_VERIFY_WITH_TIMEOUT(m_nav->count() == 2, 5000);
    QTRY_VERIFY(!page()->waitAlert());
    QCOMPARE(env.data().count(kAnswers), 1);
}

void TestQuestionnaire::doubleTapOnTheLastNextOpensOneLevelPage()
{
    goToStep(4);
    tapNext();
    QTRY_COMPARE_WITH_TIMEOUT(page()->viewIndex(), 5, 5000);
    // The slide between pages has to really run here, because the second tap is meant to land
    // during it.
    ScopedAnimations animations;
    // A double tap on the last next: the first sends, the second comes 40 ms later or, when the reply
    // is slower, just as the level page starts to slide in (where 继续 comes under the finger).
    QWidget *window = env.window.get();
    // The spot is fixed in window coordinates before the first tap. The second tap then hits
    // whatever lies there by that time, as a finger would, and not necessarily the same button.
    const QPoint at = page()->nextButton->mapTo(window, page()->nextButton->rect().center());
    bool gapOver = false;
    QTimer::singleShot(40, window, [&gapOver] { gapOver = true; });
    tapWindowAt(window, at);
    // Both conditions must hold. With a reply after 10 ms the second tap comes at 40 ms; with a
    // reply after 90 ms it waits until the push begins.
    QTRY_VERIFY_WITH_TIMEOUT(gapOver && (m_nav->isTransitioning() || m_nav->count() > 1), 5000);
    tapWindowAt(window, at);
    QTRY_VERIFY(!m_nav->isTransitioning());
    QCOMPARE(m_nav->count(), 2);
    QVERIFY(qobject_cast<leadResultsViewController *>(m_nav->topViewController()));
    QVERIFY(waitForNetworkIdle());
    QCOMPARE(env.data().count(kAnswers), 1);
}

void TestQuestionnaire::acceptedAnswersAreNotSentAgain_data()
{
    // The enum values travel through the table as plain ints and are cast back when the key is
    // pressed.
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("Esc") << int(Qt::Key_Escape) << int(Qt::NoModifier);
    QTest::newRow("Alt+Left") << int(Qt::Key_Left) << int(Qt::AltModifier);
}

void TestQuestionnaire::acceptedAnswersAreNotSentAgain()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    const auto goBack = [&] {
        QTest::keyClick(env.window.get(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        // Ends the slide at once, so the checks and the next tap meet a settled stack. A failed
        // check in here leaves only this lambda, and the test goes on.
        m_nav->finishTransition();
        QCOMPARE(m_nav->count(), 1);
        QCOMPARE(page()->viewIndex(), 5);
        QVERIFY(page()->nextButton->isEnabled());
    };
    goToStep(4);
    tapNext();
    QTRY_COMPARE_WITH_TIMEOUT(page()->viewIndex(), 5, 5000);
    tapNext();
    QTRY_VERIFY_WITH_TIMEOUT(m_nav->count() == 2, 5000);
    m_nav->finishTransition();

    // Back from the level page, then next: the same answers open the level page again unsent.
    goBack();
    tapNext();
    QTRY_COMPARE(m_nav->count(), 2);
    QVERIFY(qobject_cast<leadResultsViewController *>(m_nav->topViewController()));
    m_nav->finishTransition();
    // A repeated send would show up as late traffic, so the count is read only once the network is
    // quiet.
    QVERIFY(waitForNetworkIdle());
    QCOMPARE(env.data().count(kAnswers), 1);

    // A corrected answer is sent, once, and its level page shows it.
    goBack();
    // 55 is below the default current weight of 60, so it passes the target check. It differs from
    // the 53.7 accepted before, and that difference makes the page send again.
    page()->sixView()->textF->setText("55");
    tapNext();
    QTRY_COMPARE_WITH_TIMEOUT(m_nav->count(), 2, 5000);
    m_nav->finishTransition();
    QVERIFY(waitForNetworkIdle());
    QCOMPARE(env.data().count(kAnswers), 2);
    QCOMPARE(env.data().requestsTo(kAnswers).value(1).query().value("target_weight"), QStringLiteral("55"));
    auto *levels = qobject_cast<leadResultsViewController *>(m_nav->topViewController());
    QVERIFY(levels);
    QCOMPARE(levels->targetW, QStringLiteral("55kg"));

    // Back again with nothing changed: no third send; the steps before still move.
    goBack();
    tapNext();
    QTRY_COMPARE(m_nav->count(), 2);
    m_nav->finishTransition();
    QVERIFY(waitForNetworkIdle());
    // The comparison is with the answers accepted last, the ones with 55, so leaving them
    // unchanged opens the level page without a request.
    QCOMPARE(env.data().count(kAnswers), 2);
    goBack();
    QTest::mouseClick(page()->backButton, Qt::LeftButton);
    QCOMPARE(page()->viewIndex(), 4);
    QVERIFY(page()->nextButton->isEnabled());
}

namespace {
// How many pixels of the label are drawn in exactly this colour (glyph interiors are).
int pixelsOf(QWidget *label, const QColor &color)
{
    const QImage image = label->grab().toImage();
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += QColor(image.pixel(x, y)) == color ? 1 : 0;
    return count;
}
} // namespace

void TestQuestionnaire::optionTextsAreDrawnInTheirColours()
{
    const QColor chosen("#27CE99");
    const QColor other("#AFB3CC");
    anserOneView *goal = page()->oneView();
    QTest::mouseClick(goal->twoButton, Qt::LeftButton);
    // Reads the painted result, not the colour set on the label, so a style that overrides the
    // text colour at drawing time is caught as well.
    QVERIFY(pixelsOf(goal->twoLabel, chosen) > 10);
    for (QLabel *label : {goal->ONELabel, goal->threeLabel, goal->fourLabel})
        QVERIFY2(pixelsOf(label, other) > 10, qPrintable(label->text()));

    // Moves to the knowledge page, so that its labels are laid out and on screen when they are
    // grabbed.
    tapNext();
    anserTwo *knowledge = page()->twoView();
    QTest::mouseClick(knowledge->threeButton, Qt::LeftButton);
    for (QLabel *label : {knowledge->threeLable, knowledge->threeSublabel})
        QVERIFY2(pixelsOf(label, chosen) > 10, qPrintable(label->text()));
    for (QLabel *label :
         {knowledge->oneTitleLable, knowledge->oneSubLable, knowledge->twoTitleLable, knowledge->twoSublabel})
        QVERIFY2(pixelsOf(label, other) > 10, qPrintable(label->text()));
}

void TestQuestionnaire::emptyNumberFieldShowsItsDefault_data()
{
    QTest::addColumn<int>("step");
    QTest::addColumn<QString>("hint");
    QTest::addColumn<QString>("unit");
    QTest::newRow("height") << 3 << "170"
                            << "cm";
    QTest::newRow("current weight") << 4 << "60"
                                    << "KG";
    QTest::newRow("target weight") << 5 << "53.7"
                                   << "KG";
}

void TestQuestionnaire::emptyNumberFieldShowsItsDefault()
{
    QFETCH(int, step);
    QFETCH(QString, hint);
    QFETCH(QString, unit);
    env.window->activateWindow();
    // Keyboard focus exists only in an active window, and the focus check below would fail without
    // this.
    QVERIFY(QTest::qWaitForWindowActive(env.window.get()));
    // The walk helper stops at step 4. For the target row, min(5, 4) stops there and the block
    // below goes on through the range request.
    goToStep(std::min(step, 4));
    if (step == 5) {
        tapNext();
        QTRY_COMPARE_WITH_TIMEOUT(page()->viewIndex(), 5, 5000);
    }
    // All three number pages serve as the same entry type, so a single set of checks covers
    // height, current weight and target weight.
    anserFourView *entry = step == 3 ? page()->fourView() : step == 4 ? page()->fiveView() : page()->sixView();
    QTRY_VERIFY(entry->textF->hasFocus());
    QVERIFY(entry->textF->text().isEmpty());

    // The hint is drawn while the field is empty, focus or not, in the hint colour.
    const auto hintPixels = [entry] {
        const QImage image = entry->textF->grab().toImage();
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                count += QColor(image.pixel(x, y)) == Theme::color(Theme::Colour::OptionIdle) ? 1 : 0;
        return count;
    };
    QVERIFY(hintPixels() > 20);
    // And the user is told that the hint is what goes out.
    QLabel *note = entry->defaultNote();
    QVERIFY(note->isVisible());
    // The note has to name both the value and its unit, for example "170cm", since that value is
    // sent if the field stays empty.
    QVERIFY2(note->text().contains(hint + unit), qPrintable(note->text()));

    QTest::keyClicks(entry->textF, "7");
    // A typed digit is drawn in another colour than the hint, so a count of zero means that the
    // hint is completely gone.
    QCOMPARE(hintPixels(), 0);
    QVERIFY(!note->isVisible());
    QTest::keyClick(entry->textF, Qt::Key_Backspace);
    // Deleting the digit brings back both the hint and the note: they follow the present content
    // of the field, not whether it was ever edited.
    QVERIFY(hintPixels() > 20);
    QVERIFY(note->isVisible());
}

// Provides main() with a GUI application and runs the class. The moc include after it is needed
// because a class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TestQuestionnaire)
#include "tst_questionnaire.moc"
