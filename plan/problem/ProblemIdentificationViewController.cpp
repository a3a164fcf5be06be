/*
 * Runs the five-page questionnaire: viewDidLoad builds the pages in a scroll view, resizeEvent
 * places them side by side, and showPage brings the screen in line with the index kept in m_flow.
 * The next button steps forward until the flow asks for a send; the reply then ends in answered or
 * sendEnded. Because the user can go back and edit while a request runs, an accepted send is
 * compared with the current fields before the screen moves on. Only the three texts of the first
 * page go into the request.
 */
#include "plan/problem/ProblemIdentificationViewController.h"
#include "core/ui/ViewExtensions.h"

#include "core/AppSettings.h"
#include "core/UserDefaults.h"
#include "core/ui/HUDToast.h"
#include "plan/PlanApi.h"
#include "plan/detail/PlanButton.h"
#include "plan/detail/UserPlanViewController.h"
#include "plan/problem/problemlThreeView.h"
#include "plan/problem/problemlfourView.h"
#include "plan/problem/problrmOneView.h"
#include "plan/problem/problrmTwoView.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PlainLabel.h"
#include "platform/ui/ScreenMetrics.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Theme.h"
#include "platform/ui/WheelPicker.h"

#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>

namespace {

constexpr int kHeaderHeight = 70;
constexpr int kFooterHeight = 90;

} // namespace

ProblemIdentificationViewController::ProblemIdentificationViewController(QWidget *parent) : JKBaseViewController(parent)
{
}

void ProblemIdentificationViewController::viewDidLoad()
{
    JKBaseViewController::viewDidLoad();
    setVhb_prefersNavigationBarHidden(true);
    ViewExt::setBackgroundColor(this, Qt::white);

    const int w = ScreenMetrics::width();
    const int top = ScreenMetrics::statusBarHeight();
    auto *back = new PlanButton(QString(), PlanButton::Look::Icon, this);
    back->setIconImage(QStringLiteral("plan_back"), 24, QStringLiteral("返回"));
    back->setGeometry(8, top + 2, 40, 40);
    connect(back, &PlanButton::clicked, this, &ProblemIdentificationViewController::backAction);
    auto *title = PlainLabel::make(this, Fonts::medium(17), Theme::color(Theme::Colour::TextDark),
                                   QStringLiteral("定制你的断食计划"));
    title->setAlignment(Qt::AlignCenter);
    title->setGeometry(60, top, w - 120, 44);

    theyLabel = PlainLabel::make(this, Fonts::medium(14), Theme::color(Theme::Colour::Brand));
    theyLabel->setGeometry(24, top + 48, w - 48, 20);
    progressView1 = new QProgressBar(this);
    progressView1->setRange(0, 100);
    progressView1->setTextVisible(false);
    progressView1->setStyleSheet(QStringLiteral("QProgressBar { background: %1; border: none; border-radius: 3px; }"
                                                "QProgressBar::chunk { background: %2; border-radius: 3px; }")
                                     .arg(Theme::hex(Theme::Colour::Separator), Theme::hex(Theme::Colour::Brand)));
    progressView1->setGeometry(24, top + 72, w - 48, 6);

    backView = new QWidget(this);
    // Only the two buttons move between the pages.
    mainScrollview = new ScrollView(backView);
    mainScrollview->setPagingEnabled(true);
    mainScrollview->setScrollEnabled(false);
    mainScrollview->setShowsIndicators(false);
    QWidget *content = mainScrollview->contentWidget();
    oneView = new problrmOneView(content);
    twoView = new problrmTwoView(content);
    threeView = new problrmTwoView(content);
    // The same class serves both meal pages, so the second one needs its own title.
    threeView->titleLane->setText(QStringLiteral("您通常什么时候吃最后一餐"));
    // Start the wheels at usual meal times rather than midnight.
    twoView->onePicker->setCurrentRow(8);
    threeView->onePicker->setCurrentRow(18);
    fourView = new problemlThreeView(content);
    fiveView = new problemlfourView(content);

    nextButton = new PlanButton(m_flow.nextTitle(), PlanButton::Look::Filled, this);
    nextButton->setFont(Fonts::medium(17));
    connect(nextButton, &PlanButton::clicked, this, &ProblemIdentificationViewController::nextButtonClick);
    showPage(false);
}

void ProblemIdentificationViewController::resizeEvent(QResizeEvent *event)
{
    JKBaseViewController::resizeEvent(event);
    if (!backView)
        return;
    const int w = ScreenMetrics::width();
    // The pages start 84 below the status bar (44 + 70 - 30), which leaves 6 under the progress
    // bar that ends at 72 + 6 = 78.
    const int top = ScreenMetrics::statusBarHeight() + 44 + kHeaderHeight - 30;
    const int pageHeight = height() - top - kFooterHeight - ScreenMetrics::bottomInset();
    backView->setGeometry(0, top, w, pageHeight);
    mainScrollview->setGeometry(0, 0, w, pageHeight);
    mainScrollview->setContentSize(QSize(w * ProblemIdentificationFlow::kPageCount, 0));
    QWidget *pages[] = {oneView, twoView, threeView, fourView, fiveView};
    for (int i = 0; i < ProblemIdentificationFlow::kPageCount; ++i)
        pages[i]->setGeometry(i * w, 0, w, pageHeight);
    nextButton->setGeometry(24, height() - kFooterHeight - ScreenMetrics::bottomInset() + 20, w - 48, 48);
    // The scroll offset is index times width, so it is set again once the sizes are new; without
    // animation, as the page itself does not change.
    showPage(false);
}

WeightAnswers ProblemIdentificationViewController::answers() const
{
    return WeightAnswers{oneView->height->text(), oneView->weight->text(), oneView->target->text()};
}

void ProblemIdentificationViewController::nextButtonClick()
{
    // The request shows no overlay, so back and next stay in reach while it runs: one send at a time.
    if (isSending())
        return;
    // Only the first page has input that can be refused, so it is checked before the flow moves
    // off it.
    if (m_flow.viewIndex() == 0 && refuseBadAnswers())
        return;
    switch (m_flow.next()) {
    case ProblemIdentificationFlow::NextResult::Ignored:
        return;
    case ProblemIdentificationFlow::NextResult::Moved:
        nextButton->setText(m_flow.nextTitle());
        nextButton->setAccessibleName(m_flow.nextTitle());
        showPage(true);
        return;
    case ProblemIdentificationFlow::NextResult::Send:
        send();
        return;
    }
}

// Going back does not cancel a running send. The first tap during one takes the index from 5 to 4,
// which is the page already on screen; the next tap shows index 3.
void ProblemIdentificationViewController::backAction()
{
    if (m_flow.back() == ProblemIdentificationFlow::BackResult::Leave) {
        if (NavigationController *nav = navigationController())
            nav->popViewControllerAnimated(true);
        return;
    }
    showPage(true);
}

void ProblemIdentificationViewController::showPage(bool animated)
{
    if (!mainScrollview)
        return;
    // While a send runs the index is 5, and the last page stays on screen.
    const int index = qMin(m_flow.viewIndex(), ProblemIdentificationFlow::kPageCount - 1);
    mainScrollview->setContentOffset(QPoint(index * ScreenMetrics::width(), 0), animated);
    theyLabel->setText(m_flow.stepText());
    // The bar runs from 0 to 100: on index 2 the progress is 0.6, which sets 60; rounding keeps a
    // floating-point remainder from costing a step.
    progressView1->setValue(qRound(m_flow.progress() * 100));
    // Only the current page takes keyboard focus and reaches screen readers.
    QWidget *pages[] = {oneView, twoView, threeView, fourView, fiveView};
    for (int i = 0; i < ProblemIdentificationFlow::kPageCount; ++i)
        pages[i]->setEnabled(i == index);
}

bool ProblemIdentificationViewController::refuseBadAnswers()
{
    const QString error = answers().validationError();
    if (error.isEmpty())
        return false;
    HUDToast::showError(error);
    return true;
}

bool ProblemIdentificationViewController::isSending() const
{
    return requests().isBusy(PlanApi::weightAnswersKey);
}

void ProblemIdentificationViewController::send()
{
    // The fields are checked again right before they go out; a refusal has to lead to the first
    // page explicitly, since the index is already 5 here.
    if (refuseBadAnswers()) {
        m_flow.returnToFirstPage();
        showPage(true);
        return;
    }
    const WeightAnswers sent = answers();
    // The service already holds exactly these answers (an earlier send that the user changed the
    // fields after, and changed back).
    if (m_held && m_held->sendsSameAs(sent)) {
        answered(sent);
        return;
    }
    // The success callback keeps its own copy of the sent answers, because the fields may hold
    // something else by the time it runs.
    PlanApi::saveWeightAnswers(
        sent, this, [this, sent] { answered(sent); }, [this] { sendEnded(); });
}

// The flow steps from 5 back to 4 so the button can send again; if the user already went back
// further, the index stays where it is.
void ProblemIdentificationViewController::sendEnded()
{
    // The button sends again: the last page is shown with it.
    m_flow.sendEnded();
    showPage(true);
}

void ProblemIdentificationViewController::answered(const WeightAnswers &sent)
{
    // The user went back and changed the fields while these were on their way: the service holds
    // what the page no longer shows. Nothing is taken as answered until it holds what is shown;
    // the next send carries the fields as they are.
    if (!sent.sendsSameAs(answers())) {
        // For example, "65" is sent and the user goes back and types "66" before the reply: "65"
        // goes into m_held and the questionnaire stays open. A next send with "66" makes a new
        // request, while one with "65" typed again skips the request and comes straight here.
        m_held = sent;
        sendEnded();
        return;
    }
    m_held.reset();
    // Set before the navigation check, so the answer is remembered even when there is no
    // controller to push onto.
    UserDefaults::standardUserDefaults().setOn(StoredKey::QuestionsAnswered);
    NavigationController *nav = navigationController();
    if (!nav)
        return;
    // Whichever plan the user came for, the answers lead to plan 16.
    auto *detail = new UserPlanViewController;
    detail->setTypes(QStringLiteral("0"));
    detail->setIds(QStringLiteral("16"));
    nav->pushViewController(detail, true);
}
