/*
 * Adds a hint and two equal buttons to the base card. Both clicks go through one handler, which
 * hands the pressed button's tag to the block.
 */
#include "plan/detail/userPlanTargetSelfTableViewCell.h"

#include "plan/detail/PlanButton.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/PlainLabel.h"
#include "platform/ui/Theme.h"

#include <QLabel>

userPlanTargetSelfTableViewCell::userPlanTargetSelfTableViewCell(QWidget *parent) : PlanTargetCell(214, 40, parent)
{
    QWidget *card = cardView();
    const int w = cardWidth();

    auto *hint = PlainLabel::make(card, Fonts::regular(12), Theme::color(Theme::Colour::TextSecondary),
                                  QStringLiteral("选择你的目标，立即开始计划"));
    hint->setGeometry(16, 118, w - 32, 18);

    // The two 16 px margins and the 12 px gap come off before halving: a card 343 px wide gives
    // 299 / 2 = 149 px per button, rounded down.
    const int buttonWidth = (w - 32 - 12) / 2;
    loseButton = new PlanButton(QStringLiteral("我要减脂"), PlanButton::Look::Filled, card);
    loseButton->setTag(10);
    loseButton->setGeometry(16, 144, buttonWidth, 44);
    keepButton = new PlanButton(QStringLiteral("我要保持"), PlanButton::Look::Outline, card);
    keepButton->setTag(11);
    keepButton->setGeometry(16 + buttonWidth + 12, 144, buttonWidth, 44);
    for (PlanButton *button : {loseButton, keepButton})
        connect(button, &PlanButton::clicked, this, [this, button] { buttonClick(button); });
}

void userPlanTargetSelfTableViewCell::buttonClick(PlanButton *sender)
{
    // Without a block a click has no effect.
    if (m_block && sender)
        m_block(sender->tag());
}
