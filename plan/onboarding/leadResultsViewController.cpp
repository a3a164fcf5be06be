/*
 * Requests the plan levels for the two weights, keeps the reply, and redraws the card from it
 * whenever another level is picked, with no further request. Both weights must be set before the
 * page loads, because the card copies them when it is built and the request is sent right after.
 * Continuing stores the chosen values first and then pushes the report page.
 */
#include "plan/onboarding/leadResultsViewController.h"
#include "core/ui/ViewExtensions.h"

#include "plan/onboarding/LeadLevels.h"
#include "plan/onboarding/LeadUserInfo.h"
#include "plan/onboarding/OnboardingApi.h"
#include "plan/onboarding/leadResultView.h"
#include "plan/onboarding/leadreportBeforeViewController.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScreenMetrics.h"
#include "platform/ui/ScrollView.h"

#include <QLabel>

leadResultsViewController::leadResultsViewController(QWidget *parent) : JKBaseViewController(parent) {}

void leadResultsViewController::viewDidLoad()
{
    JKBaseViewController::viewDidLoad();
    setVhb_prefersNavigationBarHidden(true);
    ViewExt::setBackgroundColor(this, QColor(0xF6, 0xF8, 0xFB));

    const int w = ScreenMetrics::width();
    m_scroll = new ScrollView(this);
    m_scroll->setShowsIndicators(false);
    m_scroll->setGeometry(0, 0, w, ScreenMetrics::height());
    // At width 375 this gives 188 + 512 = 700, the card's height. Narrower screens stay at 700; a
    // width of 430 gives 215 + 512 = 727. Multiplying before dividing keeps the integer result
    // accurate.
    m_scroll->setContentSize(QSize(0, qMax(700, w * 188 / 375 + 512)));
    resultView();
    getData();
}

leadResultView *leadResultsViewController::resultView()
{
    if (!m_card) {
        QWidget *host = m_scroll ? m_scroll->contentWidget() : this;
        m_card = new leadResultView(host);
        m_card->setGeometry(0, 0, ScreenMetrics::width(), 700);
        m_card->currentWightLabel->setText(currentW);
        m_card->targetWightLabel->setText(targetW);
        // Marks the level without triggering a callback, so nothing is read from the still empty
        // dict here.
        m_card->setSelectedIndex(LeadLevels::kNormal);
        m_card->buttonBlock = [this](int index) { showLevel(index); };
        m_card->gobuttonBlock = [this] { backAction(); };
    }
    return m_card;
}

void leadResultsViewController::getData()
{
    OnboardingApi::levels(currentW, targetW, this, [this](const QJsonObject &data) {
        // The levels are shown whatever the code; a reply without them shows empty texts.
        dict = data;
        // Uses the level marked when the reply arrives, so a change made while waiting is kept.
        showLevel(resultView()->selectedIndex());
    });
}

// Weeks, loss and date come from the reply, whereas the description depends on the index alone and
// so appears even when the reply has no levels.
void leadResultsViewController::showLevel(int index)
{
    leadResultView *card = resultView();
    const LeadLevel level = LeadLevels::read(dict, index);
    card->weekLabel->setText(LeadLevels::weeksText(level));
    card->lossWeightLabel->setText(level.content);
    card->timeLabel->setText(level.endDate);
    card->subLabel->setText(LeadLevels::description(index));
}

void leadResultsViewController::backAction()
{
    NavigationController *navigation = navigationController();
    // One report per tap, even when the button is tapped again during the slide.
    if (navigation && navigation->topViewController() != this)
        return;
    const int index = resultView()->selectedIndex();
    // Must come before the push: the pages that follow get these values from the store, not from
    // this page. Without a navigation controller the values are still stored, but no page opens.
    LeadUserInfo{currentW, targetW, LeadLevels::read(dict, index).endDate}.store();
    if (navigation)
        navigation->pushViewController(new leadreportBeforeViewController, true);
}
