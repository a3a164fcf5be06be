#include "plan/list/PlanListView.h"
#include "core/ui/ViewExtensions.h"

#include "plan/detail/PlanStyle.h"
#include "plan/list/PlanCardButton.h"
#include "platform/ui/ScreenMetrics.h"

#include <QLabel>

PlanListView::PlanListView(const QString &heading, const QString &intro, const QList<PlanCatalogEntry> &plans,
                           int viewHeight, QWidget *parent)
    : QWidget(parent)
{
    const int w = ScreenMetrics::width();
    setFixedSize(w, viewHeight);
    ViewExt::setBackgroundColor(this, PlanStyle::color(PlanStyle::kBackground));

    auto *title = PlanStyle::label(this, QStringLiteral("PingFangSC-Medium"), 16, PlanStyle::kTitle, heading);
    title->setGeometry(20, 14, w - 40, 24);
    auto *sub = PlanStyle::label(this, QStringLiteral("PingFangSC-Regular"), 12, PlanStyle::kGrey, intro);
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

    auto *footer = PlanStyle::label(this, QStringLiteral("PingFangSC-Regular"), 12, "#BBBBBB",
                                    QStringLiteral("更多计划持续更新中"));
    footer->setAlignment(Qt::AlignCenter);
    footer->setGeometry(0, y + 4, w, 20);
}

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
