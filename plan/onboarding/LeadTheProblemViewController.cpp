/*
 * Drives the questionnaire from one step index, m_viewIndex, which is set before showStep redraws
 * the title, picture, progress, buttons and keyboard focus. Chosen options reach m_answers through
 * the pages' blocks, while typed numbers stay in their fields until answers() merges both. Next
 * either moves on at once or, after the two weight steps, starts a request whose reply moves the
 * index. The final send may first have to wait for a user identifier; isSendingAnswers() covers
 * that wait and the request alike, so taps on next in between are ignored.
 */
#include "plan/onboarding/LeadTheProblemViewController.h"
#include "core/ui/ViewExtensions.h"

#include "core/ActivationService.h"
#include "core/AppSettings.h"
#include "core/JXDictionaryAccessors.h"
#include "core/ui/HUDToast.h"
#include "plan/onboarding/OnboardingApi.h"
#include "plan/onboarding/OnboardingPicture.h"
#include "plan/onboarding/OnboardingProgressBar.h"
#include "plan/onboarding/OnboardingSteps.h"
#include "plan/onboarding/OnboardingStyle.h"
#include "plan/onboarding/anserFourView.h"
#include "plan/onboarding/anserOneView.h"
#include "plan/onboarding/anserThreeView.h"
#include "plan/onboarding/anserTwo.h"
#include "plan/onboarding/leadResultsViewController.h"
#include "platform/ui/Alert.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PlainLabel.h"
#include "platform/ui/ScreenMetrics.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Theme.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

LeadTheProblemViewController::LeadTheProblemViewController(QWidget *parent) : JKBaseViewController(parent) {}

LeadTheProblemViewController::~LeadTheProblemViewController()
{
    // The alert lives on the window and calls back into this screen.
    if (m_waitAlert)
        m_waitAlert->deleteLater();
}

void LeadTheProblemViewController::viewDidLoad()
{
    JKBaseViewController::viewDidLoad();
    setVhb_prefersNavigationBarHidden(true);
    ViewExt::setBackgroundColor(this, Qt::white);

    const int w = ScreenMetrics::width();
    const int h = ScreenMetrics::height();
    const int top = ScreenMetrics::statusBarHeight();

    lead_back_imageV = new OnboardingPicture(this, OnboardingPicture::Mode::FillWidth);
    // Integer arithmetic, so the multiplication must come first: a width of 390 gives 390 * 300 /
    // 375 = 312, whereas 300 / 375 alone would be 0. The status bar height is added on top.
    lead_back_imageV->setGeometry(0, 0, w, w * 300 / 375 + top);
    lead_back_imageV->setTopInset(top - 20);

    progressView1 = new OnboardingProgressBar(this);
    progressView1->setGeometry(24, top + 22, w - 48 - 76, 8);
    TheyLabel = PlainLabel::make(this, Fonts::medium(13), Theme::color(Theme::Colour::TextSoft), {},
                                 Qt::AlignRight | Qt::AlignVCenter);
    TheyLabel->setGeometry(w - 24 - 70, top + 14, 70, 24);

    titleLabel = PlainLabel::make(this, Fonts::semibold(24), Theme::color(Theme::Colour::Ink), {},
                                  Qt::AlignLeft | Qt::AlignVCenter);
    titleLabel->setGeometry(24, top + 52, w - 48, 40);

    // The same sum as y in layoutButtons; change both together, or the pages overlap the buttons
    // or leave a gap. The pages end 16 above the buttons.
    const int buttonsTop = h - ScreenMetrics::bottomInset() - 30 - 50;
    const int pagesTop = top + 120;
    backView = new QWidget(this);
    backView->setGeometry(0, pagesTop, w, buttonsTop - 16 - pagesTop);

    nextButton = OnboardingStyle::makePrimaryButton(QStringLiteral("下一步"), this);
    connect(nextButton, &QPushButton::clicked, this, &LeadTheProblemViewController::nextButtonClick);
    backButton = OnboardingStyle::makeSecondaryButton(QStringLiteral("上一步"), this);
    connect(backButton, &QPushButton::clicked, this, &LeadTheProblemViewController::backAction);

    mainScrollview = new ScrollView(backView);
    mainScrollview->setGeometry(0, 0, w, backView->height());
    mainScrollview->setContentSize(QSize(OnboardingSteps::kCount * w, 0));
    mainScrollview->setPagingEnabled(true);
    mainScrollview->setShowsIndicators(false);
    // Swiping would change the page without changing m_viewIndex, and next would then check the
    // wrong step.
    mainScrollview->setScrollEnabled(false);

    m_viewIndex = 0;
    backButton->hide();
    oneView();
    twoView();
    m_answers.sex = QStringLiteral("2");
    threeView();
    fourView();
    fiveView();
    showStep(0, false);
}

anserOneView *LeadTheProblemViewController::oneView()
{
    if (!m_one) {
        // The page accessors are public and can be called before the screen has loaded, when
        // mainScrollview and backView are still null.
        loadViewIfNeeded();
        m_one = new anserOneView(mainScrollview->contentWidget());
        m_one->setGeometry(0, 0, ScreenMetrics::width(), backView->height());
        m_answers.target_content.clear();
        m_one->oneViewBlock = [this](const QString &text) { m_answers.target_content = text; };
    }
    return m_one;
}

anserTwo *LeadTheProblemViewController::twoView()
{
    if (!m_two) {
        loadViewIfNeeded();
        m_two = new anserTwo(mainScrollview->contentWidget());
        m_two->setGeometry(ScreenMetrics::width(), 0, ScreenMetrics::width(), backView->height());
        m_answers.level = QStringLiteral("1");
        m_two->twoViewBlock = [this](const QString &text) { m_answers.level = text; };
    }
    return m_two;
}

anserThreeView *LeadTheProblemViewController::threeView()
{
    if (!m_three) {
        loadViewIfNeeded();
        m_three = new anserThreeView(mainScrollview->contentWidget());
        m_three->setGeometry(2 * ScreenMetrics::width(), 0, ScreenMetrics::width(), backView->height());
        m_three->threeViewBlock = [this](const QString &text) { m_answers.sex = text; };
    }
    return m_three;
}

anserFourView *LeadTheProblemViewController::fourView()
{
    if (!m_four) {
        loadViewIfNeeded();
        m_four = new anserFourView(anserFourView::Kind::Height, mainScrollview->contentWidget());
        connect(m_four->textF, &QLineEdit::returnPressed, this, &LeadTheProblemViewController::nextButtonClick);
        m_four->setGeometry(3 * ScreenMetrics::width(), 0, ScreenMetrics::width(), backView->height());
    }
    return m_four;
}

anserFourView *LeadTheProblemViewController::fiveView()
{
    if (!m_five) {
        loadViewIfNeeded();
        m_five = new anserFourView(anserFourView::Kind::CurrentWeight, mainScrollview->contentWidget());
        connect(m_five->textF, &QLineEdit::returnPressed, this, &LeadTheProblemViewController::nextButtonClick);
        m_five->setGeometry(4 * ScreenMetrics::width(), 0, ScreenMetrics::width(), backView->height());
    }
    return m_five;
}

// Unlike the other five pages this one is not built in viewDidLoad but when a range arrives, since
// it displays that range.
anserFourView *LeadTheProblemViewController::sixView()
{
    if (!m_six) {
        loadViewIfNeeded();
        m_six = new anserFourView(anserFourView::Kind::TargetWeight, mainScrollview->contentWidget());
        connect(m_six->textF, &QLineEdit::returnPressed, this, &LeadTheProblemViewController::nextButtonClick);
        m_six->setGeometry(5 * ScreenMetrics::width(), 0, ScreenMetrics::width(), backView->height());
        // Qt does not show a child added to a parent that is already visible, which is the case
        // when the range reply creates this page.
        m_six->show();
    }
    return m_six;
}

// Works on a copy, so m_answers never holds typed text. A page that does not exist yet counts as
// an empty field: before the target page is made, the target weight is sent as its default.
OnboardingAnswers LeadTheProblemViewController::answers() const
{
    OnboardingAnswers result = m_answers;
    result.heightText = m_four ? m_four->textF->text() : QString();
    result.currentWeightText = m_five ? m_five->textF->text() : QString();
    result.targetWeightText = m_six ? m_six->textF->text() : QString();
    return result;
}

// Callers set m_viewIndex and the back button's visibility first, because focusEntry reads the one
// and layoutButtons the other. Scrolling is animated only on a visible screen, so the first call
// from viewDidLoad jumps.
void LeadTheProblemViewController::showStep(int step, bool animated)
{
    mainScrollview->setContentOffset(QPoint(step * ScreenMetrics::width(), 0), animated && isVisible());
    titleLabel->setText(OnboardingSteps::title(step));
    lead_back_imageV->setImageName(OnboardingSteps::backgroundImage(step));
    progressView1->setProgress(OnboardingSteps::progress(step));
    TheyLabel->setText(OnboardingSteps::stepLabel(step));
    layoutButtons();
    focusEntry();
}

void LeadTheProblemViewController::layoutButtons()
{
    const int w = ScreenMetrics::width();
    const int y = ScreenMetrics::height() - ScreenMetrics::bottomInset() - 30 - 50;
    // isHidden() reports the explicit hide() and not whether the window is on screen, so this also
    // holds during viewDidLoad. At width 375 next alone spans 40 to 335; beside back it starts at
    // 24 + 108 + 12 = 144 and ends at 351, 24 from the edge.
    if (backButton->isHidden()) {
        nextButton->setGeometry(40, y, w - 80, 50);
    } else {
        backButton->setGeometry(24, y, 108, 50);
        nextButton->setGeometry(24 + 108 + 12, y, w - 48 - 108 - 12, 50);
    }
}

// Only the three steps with a typed number have a field to focus. On the others the focus is
// cleared, so that Return in a field now out of sight cannot trigger next.
void LeadTheProblemViewController::focusEntry()
{
    anserFourView *entry = nullptr;
    if (m_viewIndex == 3)
        entry = m_four;
    else if (m_viewIndex == 4)
        entry = m_five;
    else if (m_viewIndex == 5)
        entry = m_six;
    if (entry)
        entry->textF->setFocus();
    else if (QWidget *focused = focusWidget())
        focused->clearFocus();
}

void LeadTheProblemViewController::nextButtonClick()
{
    // A request on its way: the tap would send it twice.
    if (requests().isBusy(OnboardingApi::rangeKey) || isSendingAnswers())
        return;
    // k is the step that next would open, so the tests below belong to the step being left: 4
    // leaves the height, 5 the current weight and 6 the target weight.
    const int k = m_viewIndex + 1;
    const OnboardingAnswers current = answers();
    if (k == 4) {
        if (const QString error = current.heightError(); !error.isEmpty()) {
            HUDToast::showError(error);
            return;
        }
    }
    if (k == 5) {
        if (const QString error = current.rangeError(); !error.isEmpty()) {
            HUDToast::showError(error);
            return;
        }
        backButton->show();
        // The index stays at the current weight until the reply arrives, so a failed request
        // leaves the user on this step, free to try again.
        requestRange();
        return;
    }
    if (k == 6) {
        createUserInfo();
        return;
    }
    if (k > OnboardingSteps::kCount - 1)
        return;
    m_viewIndex = k;
    if (k > 0)
        backButton->show();
    showStep(k);
}

// m_uidWait is set while an identifier is awaited and the request slot is busy after that; testing
// only one would let a second send start during the other phase.
bool LeadTheProblemViewController::isSendingAnswers() const
{
    return m_uidWait || requests().isBusy(OnboardingApi::answersKey);
}

void LeadTheProblemViewController::backAction()
{
    // A range reply moves to the target step wherever the user is, so going back has to wait until
    // it has ended.
    if (requests().isBusy(OnboardingApi::rangeKey))
        return;
    const int k = std::min(m_viewIndex, OnboardingSteps::kCount) - 1;
    if (k < 0)
        return;
    m_viewIndex = k;
    // Hidden before showStep, so that layoutButtons gives next the full width on the first page.
    if (k == 0)
        backButton->hide();
    showStep(k);
}

// The reply is handled in a fixed order: sixView() creates the target page if needed and fills it,
// then the index moves, then showStep scrolls there and focuses its field.
void LeadTheProblemViewController::requestRange()
{
    OnboardingApi::weightRange(answers(), this, [this](const std::optional<WeightRange> &range) {
        if (!range)
            return; // the weight step stays; the request manager showed the message
        m_range = range->text();
        m_bmi = range->bmi;
        sixView()->setRange(m_range, m_bmi);
        m_viewIndex = OnboardingSteps::kTargetWeight;
        showStep(m_viewIndex);
    });
}

// Ends in an error toast, the level page, a send or a wait. Sent answers are compared by their
// outgoing values: after an empty target was accepted as 53.7, typing 53.7 opens the levels
// without a request, while typing 53 sends again.
void LeadTheProblemViewController::createUserInfo()
{
    if (isSendingAnswers())
        return;
    const OnboardingAnswers current = answers();
    if (const QString error = current.answersError(); !error.isEmpty()) {
        HUDToast::showError(error);
        return;
    }
    // Answers the service already holds are not sent again: the user only comes back to the levels.
    if (m_answersSent && current.answersParameters() == m_sentParameters) {
        openLevels(current);
        return;
    }
    // One past the last step marks the answers as on their way. Both the reply and the cancel
    // button of the alert set it back to the target step.
    m_viewIndex = OnboardingSteps::kCount;
    // The answers belong to the user identifier: wait for the activation when it has not ended.
    if (!ActivationService::storedUid().isEmpty())
        sendAnswers(current);
    else
        waitForIdentifier(current);
}

// The answers are captured by value, so what goes out later is what was checked at the tap, even
// if a field is edited during the wait. An earlier wait is dropped first, so that one identifier
// cannot cause two sends.
void LeadTheProblemViewController::waitForIdentifier(const OnboardingAnswers &answers)
{
    delete m_uidWait;
    m_uidWait = new QObject(this);
    ActivationService::shared().whenUidReady(
        m_uidWait,
        [this, answers] {
            stopWaitingForIdentifier();
            sendAnswers(answers);
        },
        [this] { identifierIsLate(); });
}

// Can be called again while the alert is up; the first test keeps a second one from stacking on
// it. Cancel drops the wait and returns to the target step, while retry only asks for the
// identifier again and leaves the wait in place.
void LeadTheProblemViewController::identifierIsLate()
{
    if (m_waitAlert)
        return;
    // The wait stays: the answers still go out as soon as an identifier arrives.
    QPointer<LeadTheProblemViewController> self(this);
    m_waitAlert = Alert::show(
        QStringLiteral("暂时无法提交"), QStringLiteral("连接服务器失败，您填写的内容都已保留，连接成功后会自动提交。"),
        QList<Alert::Action>{
            {QStringLiteral("返回修改"),
             Alert::Style::Cancel,
             [self] {
                 if (!self)
                     return;
                 self->stopWaitingForIdentifier();
                 self->m_viewIndex = OnboardingSteps::kTargetWeight;
                 self->showStep(self->m_viewIndex, false);
             },
             {}},
            {QStringLiteral("重试"), Alert::Style::Default, [] { ActivationService::shared().askAgain(); }, {}}},
        {}, window());
}

// May run from the alert's own button, hence deleteLater instead of delete. That leaves the
// pointer set until the event loop runs, so it is cleared by hand; otherwise identifierIsLate
// would take the old alert for an open one. m_uidWait is a QPointer and becomes null on delete,
// which ends isSendingAnswers().
void LeadTheProblemViewController::stopWaitingForIdentifier()
{
    if (m_waitAlert)
        m_waitAlert->deleteLater();
    m_waitAlert = nullptr;
    delete m_uidWait;
}

void LeadTheProblemViewController::sendAnswers(const OnboardingAnswers &sent)
{
    OnboardingApi::sendAnswers(sent, this, [this, sent](bool accepted) {
        // Set back before the result is looked at, so that next computes 6 again after a refusal
        // as well as after a return from the level page.
        m_viewIndex = OnboardingSteps::kTargetWeight;
        if (!accepted)
            return; // next works again so the user can resend
        m_answersSent = true;
        m_sentParameters = sent.answersParameters();
        openLevels(sent);
    });
}

// Uses the sent values, so an empty current weight appears as "60kg". The controller is created
// without a parent and has to be deleted here when there is no navigation controller to push it
// on.
void LeadTheProblemViewController::openLevels(const OnboardingAnswers &sent)
{
    auto *levels = new leadResultsViewController;
    levels->currentW = sent.sentCurrentWeight() + QStringLiteral("kg");
    levels->targetW = sent.sentTargetWeight() + QStringLiteral("kg");
    if (NavigationController *navigation = navigationController())
        navigation->pushViewController(levels, true);
    else
        delete levels;
}
