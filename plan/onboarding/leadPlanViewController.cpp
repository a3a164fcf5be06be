/*
 * Shows the result card in a scroll area above a fixed button, and hands over to AppNavigator when
 * the button is tapped. The scroll area has to exist before plainView() is first called, since
 * that decides the card's parent.
 */
#include "plan/onboarding/leadPlanViewController.h"
#include "core/ui/ViewExtensions.h"

#include "core/AppNavigator.h"
#include "plan/onboarding/OnboardingStyle.h"
#include "plan/onboarding/leadPlainView.h"
#include "platform/ui/ScreenMetrics.h"
#include "platform/ui/ScrollView.h"

#include <QPushButton>

leadPlanViewController::leadPlanViewController(QWidget *parent) : JKBaseViewController(parent) {}

void leadPlanViewController::viewDidLoad()
{
    JKBaseViewController::viewDidLoad();
    setVhb_prefersNavigationBarHidden(true);
    ViewExt::setBackgroundColor(this, Qt::white);

    const int w = ScreenMetrics::width();
    // The button is 50 high and ends 20 above the bottom inset; the scroll area stops 10 above it,
    // so the card never runs underneath.
    const int buttonTop = ScreenMetrics::height() - ScreenMetrics::bottomInset() - 20 - 50;
    m_scroll = new ScrollView(this);
    m_scroll->setShowsIndicators(false);
    m_scroll->setGeometry(0, 0, w, buttonTop - 10);
    m_scroll->setContentSize(QSize(0, 740));
    plainView();

    m_button = OnboardingStyle::makePrimaryButton(QStringLiteral("开始我的计划"), this);
    m_button->setGeometry(40, buttonTop, w - 80, 50);
    connect(m_button, &QPushButton::clicked, this, &leadPlanViewController::buttonClick);
}

leadPlainView *leadPlanViewController::plainView()
{
    // m_card is a QPointer and turns null if the card is destroyed, in which case the next call
    // builds a new one.
    if (!m_card) {
        QWidget *host = m_scroll ? m_scroll->contentWidget() : this;
        m_card = new leadPlainView(host);
        m_card->setGeometry(0, 0, ScreenMetrics::width(), 740);
    }
    return m_card;
}

void leadPlanViewController::buttonClick()
{
    // One launch step at a time: each reply replaces the root.
    AppNavigator *navigator = AppNavigator::shared();
    if (navigator && !navigator->isLaunchStepRunning())
        navigator->reloadWind();
}
