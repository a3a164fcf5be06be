/*
 * Builds the two-tab plan list and turns taps on it into navigation. The selected flags of the tab
 * buttons are the only record of the chosen tab: a tab tap sets them and moves the pager, and a
 * swipe that settles sets them from the pager's offset. Card taps and the tip's go button ask
 * PlanListRouting where to go, then push the questionnaire or the plan's detail. setType has to
 * run before viewDidLoad, which reads the type once to place the back button and the tabs.
 */
#include "plan/list/NomvaraViewController.h"
#include "core/ui/ViewExtensions.h"

#include "core/AppNavigator.h"
#include "core/UserDefaults.h"
#include "core/ui/UIColorHex.h"
#include "plan/detail/UserPlanViewController.h"
#include "plan/list/PlanDayView.h"
#include "plan/list/PlanWeekView.h"
#include "plan/list/nomvaraShowImageView.h"
#include "plan/problem/ProblemIdentificationViewController.h"
#include "platform/ui/Button.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PlainLabel.h"
#include "platform/ui/ScreenMetrics.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Theme.h"
#include "platform/ui/Window.h"

#include <QLabel>

namespace {

// Sets state as well as looks: the selected flag written here is what isDayTabChosen and both tab
// handlers read back.
void styleTab(Button *button, QWidget *mark, bool chosen)
{
    button->setTitleColor(Theme::color(chosen ? Theme::Colour::TextDark : Theme::Colour::TextSecondary));
    button->setFont(Fonts::named(QStringLiteral("PingFangSC-Medium"), chosen ? 20 : 14));
    button->setSelected(chosen);
    mark->setVisible(chosen);
}

QWidget *greenMark(QWidget *parent)
{
    auto *mark = new QWidget(parent);
    mark->setAttribute(Qt::WA_StyledBackground, true);
    mark->setStyleSheet(QStringLiteral("background: %1; border-radius: 2px;").arg(Theme::hex(Theme::Colour::Brand)));
    return mark;
}

} // namespace

NomvaraViewController::NomvaraViewController(QWidget *parent) : JKBaseViewController(parent) {}

// tipView is null when the overlay has already been deleted. Otherwise its block is emptied before
// it is closed, so the go button can no longer call back for a screen that is going away.
NomvaraViewController::~NomvaraViewController()
{
    if (tipView) {
        tipView->setShowimageBlock({});
        tipView->removeClick();
    }
}

// Read from the stored settings on each call, so answering the questionnaire while this list stays
// open changes where the next tap leads.
bool NomvaraViewController::questionnaireAnswered()
{
    return UserDefaults::standardUserDefaults().isOn(StoredKey::QuestionsAnswered);
}

void NomvaraViewController::viewDidLoad()
{
    JKBaseViewController::viewDidLoad();
    setVhb_prefersNavigationBarHidden(true);
    ViewExt::setBackgroundColor(this, Qt::white);

    const int w = ScreenMetrics::width();
    const int h = ScreenMetrics::height();
    const int status = ScreenMetrics::statusBarHeight();
    // A status bar taller than 20 stands for a screen that needs 34 points kept free at the
    // bottom: 44 gives 34, while 20 gives 0.
    const int inset = status > 20 ? 34 : 0;

    backButton = new Button(this);
    backButton->setImage(QStringLiteral("plan_back"));
    backButton->setImageSize(QSize(24, 24));
    backButton->setAccessibleName(QStringLiteral("返回"));
    backButton->setGeometry(6, status + 2, 40, 40);
    const bool pushed = m_type == QLatin1String("1");
    backButton->setVisible(pushed);
    connect(backButton, &Button::clicked, this, &NomvaraViewController::backAction);

    // Not isVisible(): the screen is not shown yet while it loads, so that would always be false.
    const int tabsLeft = pushed ? 52 : 16;
    daybutton = new Button(QStringLiteral("按天计划"), this);
    daybutton->setGeometry(tabsLeft, status, 96, 44);
    weekButton = new Button(QStringLiteral("按周计划"), this);
    weekButton->setGeometry(tabsLeft + 96, status, 96, 44);
    dayGreenView = greenMark(this);
    // Centres the 20-wide mark under the 96-wide tab: (96 - 20) / 2 = 38. The week mark uses the
    // same offset.
    dayGreenView->setGeometry(tabsLeft + 38, status + 38, 20, 4);
    weekGreenView = greenMark(this);
    weekGreenView->setGeometry(tabsLeft + 96 + 38, status + 38, 20, 4);
    connect(daybutton, &Button::clicked, this, &NomvaraViewController::dayButtonClcik);
    connect(weekButton, &Button::clicked, this, &NomvaraViewController::weekButtonClick);
    // Styles both buttons and both marks, so it can only run once all four exist.
    chooseTab(true);

    const int pagerTop = status + 44 + 11;
    // Leaves room below for the 44-high note and the inset. With h 812 and status 44, the pager
    // starts at 99 and is 812 - 88 - 11 - 44 - 34 = 635 high; the note then fills 734 to 778, and
    // 34 stay free.
    const int pagerHeight = h - (status + 44) - 11 - 44 - inset;
    backView = new QWidget(this);
    backView->setGeometry(0, pagerTop, w, pagerHeight);

    mainScrollview = new ScrollView(backView);
    mainScrollview->setGeometry(0, 0, w, pagerHeight);
    mainScrollview->setPagingEnabled(true);
    mainScrollview->setShowsIndicators(false);
    mainScrollview->setBounces(false);
    mainScrollview->setContentSize(QSize(2 * w, 0));
    connect(mainScrollview, &ScrollView::didEndDecelerating, this,
            [this](int) { scrollViewDidEndDecelerating(mainScrollview->contentOffset().x()); });

    // Each tab page is its own ScrollView inside the pager, so the two lists can differ in height.
    // The list views fix their size in their constructors, which is why height() can be used right
    // away.
    auto *dayPage = new ScrollView(mainScrollview->contentWidget());
    dayPage->setGeometry(0, 0, w, pagerHeight);
    dayPage->setShowsIndicators(false);
    dayView = new PlanDayView(dayPage->contentWidget());
    dayPage->setContentSize(QSize(0, dayView->height()));
    auto *weekPage = new ScrollView(mainScrollview->contentWidget());
    weekPage->setGeometry(w, 0, w, pagerHeight);
    weekPage->setShowsIndicators(false);
    weekView = new PlanWeekView(weekPage->contentWidget());
    weekPage->setContentSize(QSize(0, weekView->height()));
    // The views report a bare plan id; the tab is added here because routing depends on both.
    dayView->setDayViewBlock([this](int planId) { planTapped(PlanListRouting::Tab::Day, planId); });
    weekView->setWeekViewBlock([this](int planId) { planTapped(PlanListRouting::Tab::Week, planId); });

    auto *note = PlainLabel::make(this, Fonts::regular(11), Theme::color(Theme::Colour::TextFaint),
                                  QStringLiteral("计划仅供参考，断食期间如有不适请及时停止并咨询医生"));
    note->setAlignment(Qt::AlignCenter);
    note->setGeometry(0, pagerTop + pagerHeight, w, 44);

    if (!UserDefaults::standardUserDefaults().isOn(StoredKey::PlanTipShown))
        showImage();
}

// Answers false until viewDidLoad has created the buttons.
bool NomvaraViewController::isDayTabChosen() const
{
    return daybutton && daybutton->isSelected();
}

void NomvaraViewController::chooseTab(bool day)
{
    styleTab(daybutton, dayGreenView, day);
    styleTab(weekButton, weekGreenView, !day);
}

// A tap on the chosen tab does nothing. Otherwise the tabs are restyled at once, without waiting
// for the pager to report that it came to rest, and the page jumps without animation.
void NomvaraViewController::dayButtonClcik()
{
    if (daybutton->isSelected())
        return;
    chooseTab(true);
    mainScrollview->setContentOffset(QPoint(0, 0), false);
}

void NomvaraViewController::weekButtonClick()
{
    if (weekButton->isSelected())
        return;
    chooseTab(false);
    mainScrollview->setContentOffset(QPoint(ScreenMetrics::width(), 0), false);
}

// Only exact page positions switch the tabs. With a width of 375, 0 means day and 375 means week;
// an offset such as 200 leaves the choice as it was.
void NomvaraViewController::scrollViewDidEndDecelerating(int offsetX)
{
    if (offsetX == 0)
        chooseTab(true);
    else if (offsetX == ScreenMetrics::width())
        chooseTab(false);
}

void NomvaraViewController::backAction()
{
    if (AppNavigator *navigator = AppNavigator::shared())
        navigator->gohome();
}

void NomvaraViewController::planTapped(PlanListRouting::Tab tab, int planId)
{
    if (PlanListRouting::destination(tab, planId, questionnaireAnswered()) ==
        PlanListRouting::Destination::Questionnaire)
        pushQuestionnaire();
    else
        pushDetail(planId);
}

void NomvaraViewController::showImage()
{
    QWidget *host = Window::keyWindow();
    if (!host)
        host = window();
    auto *overlay = new nomvaraShowImageView(host);
    // The callback is stored in the overlay, which hangs on the host window and not on this
    // screen. Either can go first, so both are held by pointers that turn null on deletion.
    QPointer<NomvaraViewController> self(this);
    QPointer<nomvaraShowImageView> tip(overlay);
    overlay->setShowimageBlock([self, tip] {
        if (tip)
            tip->removeClick();
        // A root switch may have replaced this list while the tip was up.
        if (!self)
            return;
        // Decided at the tap, not when the tip opens, from the answer stored by then.
        if (PlanListRouting::tipDestination(questionnaireAnswered()) == PlanListRouting::Destination::Detail)
            self->pushDetail(PlanListRouting::kDayQuestionnairePlan);
        else
            self->pushQuestionnaire();
    });
    // Shown once, however the overlay is left.
    UserDefaults::standardUserDefaults().setOn(StoredKey::PlanTipShown);
    // The overlay covers the whole host, and the size it gets here drives the placing of its card
    // in its resizeEvent.
    overlay->setGeometry(host->rect());
    overlay->show();
    overlay->raise();
    // Kept so that the destructor can reach the overlay.
    tipView = overlay;
}

// The questionnaire screen is created only when there is a navigation controller to take it.
void NomvaraViewController::pushQuestionnaire()
{
    if (NavigationController *nav = navigationController())
        nav->pushViewController(new ProblemIdentificationViewController, true);
}

// Returns before creating the screen when there is no navigation controller. The type and the id,
// as decimal text (16 becomes "16"), are set before the push so that the detail screen has them
// when it appears.
void NomvaraViewController::pushDetail(int planId)
{
    NavigationController *nav = navigationController();
    if (!nav)
        return;
    auto *detail = new UserPlanViewController;
    detail->setTypes(m_type);
    detail->setIds(QString::number(planId));
    nav->pushViewController(detail, true);
}
