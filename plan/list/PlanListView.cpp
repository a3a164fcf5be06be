/*
 * Lays out one tab's heading, plan cards and footer from top to bottom, and routes card taps to
 * the subclass. A click passes through buttonClick, which reads the plan id off the card and hands
 * it to report, the one step a subclass must supply.
 */
#include "plan/list/PlanListView.h"
#include "core/ui/ViewExtensions.h"

#include "plan/list/PlanCardButton.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/PlainLabel.h"
#include "platform/ui/ScreenMetrics.h"
#include "platform/ui/Theme.h"

#include <QLabel>

// The height comes from the subclass and is not computed from the cards, so adding a plan means
// checking viewHeight too. At a width of 375 four cards of 224 plus 12 bring y to 80 + 4 * 236 =
// 1024, and the footer ends at 1048, within the day view's 1050.
PlanListView::PlanListView(const QString &heading, const QString &intro, const QList<PlanCatalogEntry> &plans,
                           int viewHeight, QWidget *parent)
    : QWidget(parent)
{
    const int w = ScreenMetrics::width();
    setFixedSize(w, viewHeight);
    ViewExt::setBackgroundColor(this, Theme::color(Theme::Colour::PageBackground));

    auto *title = PlainLabel::make(this, Fonts::medium(16), Theme::color(Theme::Colour::TextDark), heading);
    title->setGeometry(20, 14, w - 40, 24);
    auto *sub = PlainLabel::make(this, Fonts::regular(12), Theme::color(Theme::Colour::TextSecondary), intro);
    sub->setGeometry(20, 40, w - 40, 36);
    sub->setWordWrap(true);
    sub->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    const int cardWidth = w - 40;
    const int cardHeight = PlanCardButton::cardHeightForWidth(cardWidth);
    int y = 80;
    for (const PlanCatalogEntry &entry : plans) {
        auto *button = new PlanCardButton(entry, this);
        button->setGeometry(20, y, cardWidth, cardHeight);
        connect(button, &PlanCardButton::clicked, this, [this, button] { buttonClick(button); });
        m_buttons.append(button);
        y += cardHeight + 12;
    }

    auto *footer = PlainLabel::make(this, Fonts::regular(12), Theme::color(Theme::Colour::TextFaint),
                                    QStringLiteral("更多计划持续更新中"));
    footer->setAlignment(Qt::AlignCenter);
    footer->setGeometry(0, y + 4, w, 20);
}

// Searches the cards in display order.
PlanCardButton *PlanListView::buttonForPlan(int planId) const
{
    for (PlanCardButton *button : m_buttons) {
        if (button->tag() == planId)
            return button;
    }
    return nullptr;
}

void PlanListView::buttonClick(PlanCardButton *sender)
{
    if (sender)
        report(sender->tag());
}
