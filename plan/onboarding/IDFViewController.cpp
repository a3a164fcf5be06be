/*
 * Runs the introduction as a row of full-screen pages in a paging scroll view. The page table
 * drives everything: its size sets the scroll width, the number of dots and which page is last.
 * Each page reports its index to pageAction, which scrolls on or, from the last page, leaves the
 * introduction through the navigator.
 */
#include "plan/onboarding/IDFViewController.h"
#include "core/ui/ViewExtensions.h"

#include "core/ActivationService.h"
#include "core/AppNavigator.h"
#include "core/ui/UIColorHex.h"
#include "plan/onboarding/IDFView.h"
#include "plan/onboarding/OnboardingPicture.h"
#include "platform/ui/ScreenMetrics.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Theme.h"

#include <QLabel>

IDFViewController::IDFViewController(QWidget *parent) : JKBaseViewController(parent) {}

// Adding an entry here is enough to add a page, since no other code holds the count as a number.
const QList<IDFViewController::Page> &IDFViewController::pages()
{
    static const QList<Page> table = {
        {QStringLiteral("IDF"), QStringLiteral("什么是轻断食"),
         QStringLiteral("轻断食是一种科学证明的减肥和改善健康的方法。\n在特定时间段内进食，在其余时间段禁止进食")},
        {QStringLiteral("IDF-2"), QStringLiteral("无需大量运动，不节食"),
         QStringLiteral("我们依靠的是行为习惯的改变，无需工具、运动，不节食，可以轻松融入日常生活，身体无负担")},
        {QStringLiteral("IDF-3"), QStringLiteral("健康有效"),
         QStringLiteral("基于最自然和安全的方式\n帮助您健康有效的实现减肥目标")},
        {QStringLiteral("IDF-4"), QStringLiteral("对初学者更友好"),
         QStringLiteral("科学证明的断食计划，\n能帮助初学者快速断食减肥的方法")},
    };
    return table;
}

void IDFViewController::viewDidLoad()
{
    JKBaseViewController::viewDidLoad();
    ActivationService::shared().createUID();
    setVhb_prefersNavigationBarHidden(true);

    const int w = ScreenMetrics::width();
    const int h = ScreenMetrics::height();
    scroll = new ScrollView(this);
    scroll->setGeometry(0, 0, w, h);
    ViewExt::setBackgroundColor(scroll, Theme::color(Theme::Colour::Black));
    scroll->setPagingEnabled(true);
    scroll->setBounces(false);
    scroll->setShowsIndicators(false);
    // Four pages on a 375-wide screen make 1500.
    scroll->setContentSize(QSize(int(pages().size()) * w, h));

    for (int i = 0; i < pages().size(); ++i) {
        auto *page = new IDFView(scroll->contentWidget());
        // Page i starts at w * i, the offset pageAction scrolls to when it moves on from page i -
        // 1.
        page->setGeometry(w * i, 0, scroll->width(), scroll->height());
        page->imageView->setImageName(pages()[i].image);
        page->titleLabel->setText(pages()[i].title);
        page->subLable->setText(pages()[i].sub);
        page->setPageCount(int(pages().size()));
        page->setTag(i);
        page->buttonBlcok = [this](int tag) { pageAction(tag); };
        m_pages << page;
    }
}

// The target follows from the index of the tapped page, not from the current offset: index 1 at a
// width of 375 scrolls to 750.
void IDFViewController::pageAction(int tag)
{
    if (tag >= pages().size() - 1) {
        if (AppNavigator *navigator = AppNavigator::shared())
            navigator->goleadVc();
        // Returns even when there is no navigator, so the last page never scrolls past the end.
        return;
    }
    scroll->setContentOffset(QPoint(ScreenMetrics::width() * (tag + 1), 0), true);
}
