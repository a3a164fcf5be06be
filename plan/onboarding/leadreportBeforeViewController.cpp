/*
 * Plays a timed progress animation and then swaps itself for the result page. Two independent
 * clocks run: one-shot timers change the picture and step text, while a repeating timer advances
 * m_progress and draws its value. A non-null m_timer means the count is still running; stopTimer()
 * clears it, both at the last tick and when the page goes away. No work is done behind the bar, so
 * its progress reflects time only.
 */
#include "plan/onboarding/leadreportBeforeViewController.h"
#include "core/ui/ViewExtensions.h"

#include "plan/onboarding/OnboardingPicture.h"
#include "plan/onboarding/OnboardingProgressBar.h"
#include "plan/onboarding/OnboardingStyle.h"
#include "plan/onboarding/leadPlanViewController.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PlainLabel.h"
#include "platform/ui/ScreenMetrics.h"
#include "platform/ui/Theme.h"

#include <QLabel>

leadreportBeforeViewController::leadreportBeforeViewController(QWidget *parent) : JKBaseViewController(parent) {}

leadreportBeforeViewController::~leadreportBeforeViewController() = default;

void leadreportBeforeViewController::viewDidLoad()
{
    JKBaseViewController::viewDidLoad();
    setVhb_prefersNavigationBarHidden(true);
    ViewExt::setBackgroundColor(this, Qt::white);

    const int w = ScreenMetrics::width();
    const int top = ScreenMetrics::statusBarHeight();
    auto *title = PlainLabel::make(this, Fonts::semibold(24), Theme::color(Theme::Colour::Ink),
                                   QStringLiteral("正在为您生成专属计划"), Qt::AlignCenter);
    title->setGeometry(0, top + 56, w, 34);

    backImage = new OnboardingPicture(this);
    backImage->setImageName(QStringLiteral("lead_lunbo_1"));
    backImage->setGeometry((w - 300) / 2, top + 120, 300, 240);

    stepLabel = PlainLabel::make(this, Fonts::regular(15), Theme::color(Theme::Colour::TextSoft),
                                 QStringLiteral("正在分析您的身体数据…"), Qt::AlignCenter);
    stepLabel->setGeometry(0, top + 376, w, 24);

    jinduLabel = PlainLabel::make(this, Fonts::named(QStringLiteral("DINAlternate-Bold"), 40),
                                  Theme::color(Theme::Colour::Brand), QStringLiteral("0%"), Qt::AlignCenter);
    jinduLabel->setGeometry(0, top + 430, w, 50);

    progessV = new OnboardingProgressBar(this);
    progessV->setGeometry(48, top + 492, w - 96, 10);
    progessV->setProgress(0.0);

    // The picture changes are one-shot; tied to this page so they end with it.
    QTimer::singleShot(2000, this, &leadreportBeforeViewController::showSecondPicture);
    // The count takes 100 x 60 ms = 6 seconds, so both changes fall before its end; this one comes
    // at about tick 66.
    QTimer::singleShot(4000, this, &leadreportBeforeViewController::showThirdPicture);

    // Has no parent, so the unique_ptr is the sole owner until stopTimer() gives it up. A parent
    // as well would mean two owners.
    m_timer = std::make_unique<QTimer>();
    m_timer->setInterval(LeadReportProgress::kIntervalMs);
    connect(m_timer.get(), &QTimer::timeout, this, &leadreportBeforeViewController::timerupload);
    m_timer->start();
}

void leadreportBeforeViewController::showSecondPicture()
{
    if (backImage)
        backImage->setImageName(QStringLiteral("lead_lunbo_2"));
    if (stepLabel)
        stepLabel->setText(QStringLiteral("正在计算适合您的减重速度…"));
}

void leadreportBeforeViewController::showThirdPicture()
{
    if (backImage)
        backImage->setImageName(QStringLiteral("lead_lunbo_3"));
    if (stepLabel)
        stepLabel->setText(QStringLiteral("正在生成您的专属计划…"));
}

void leadreportBeforeViewController::timerupload()
{
    // Ticks after the timer was stopped (page left, or done) change nothing.
    if (!m_timer)
        return;
    const bool done = m_progress.tick();
    // Drawn before the check for the end, so the final value reaches the bar and the label too.
    progessV->setProgress(m_progress.progress());
    jinduLabel->setText(m_progress.percentText());
    if (done) {
        // Stopped before the page change, so no further tick can arrive while the pages are being
        // replaced. The page's own disappearance calls stopTimer() again, which then finds no
        // timer and returns.
        stopTimer();
        openResult();
    }
}

// Leaving early ends the count, so the result page cannot open over whatever the user went to.
void leadreportBeforeViewController::viewWillDisappear(bool animated)
{
    JKBaseViewController::viewWillDisappear(animated);
    stopTimer();
}

void leadreportBeforeViewController::stopTimer()
{
    if (!m_timer)
        return;
    // Stops further ticks at once. Releasing the pointer then leaves m_timer null, which is what
    // timerupload() and a second stopTimer() test for.
    m_timer->stop();
    // The last tick runs inside the timer's own signal: let it finish before the timer goes.
    m_timer.release()->deleteLater();
}

void leadreportBeforeViewController::openResult()
{
    if (m_resultOpened)
        return;
    // Set before the navigation controller is looked up, so the attempt counts even if there is
    // none and is not repeated.
    m_resultOpened = true;
    NavigationController *navigation = navigationController();
    if (!navigation)
        return;
    // The result takes the report's place, so going back from it leads to the level page rather
    // than to a finished report that would never move on.
    QList<ViewController *> pages = navigation->viewControllers();
    // Works on a copy of the stack and applies it in one call: level page, report becomes level
    // page, result. Pages further down keep their places.
    pages.removeAll(this);
    pages.append(new leadPlanViewController);
    navigation->setViewControllers(pages, true);
}
