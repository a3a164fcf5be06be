#include "plan/detail/userPlanTargetSelfTableViewCell.h"

#include "core/JXDictionaryAccessors.h"
#include "plan/detail/PlanButton.h"
#include "plan/detail/PlanStyle.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/PlainLabel.h"
#include "platform/ui/Theme.h"

#include <QLabel>

userPlanTargetSelfTableViewCell::userPlanTargetSelfTableViewCell(QWidget *parent) : PlanRowCell(214, parent)
{
    QWidget *card = cardView();
    const int w = cardWidth();
    PlanStyle::sectionTitle(card, QStringLiteral("计划目标"));
    nameLabel = PlainLabel::make(card, Fonts::medium(16), Theme::color(Theme::Colour::TextPrimary));
    nameLabel->setGeometry(16, 48, w - 32, 24);
    sublabel = PlainLabel::make(card, Fonts::regular(13), Theme::color(Theme::Colour::TextSecondary));
    sublabel->setGeometry(16, 74, w - 32, 40);
    sublabel->setWordWrap(true);
    sublabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    auto *hint = PlainLabel::make(card, Fonts::regular(12), Theme::color(Theme::Colour::TextSecondary),
                                  QStringLiteral("选择你的目标，立即开始计划"));
    hint->setGeometry(16, 118, w - 32, 18);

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

void userPlanTargetSelfTableViewCell::setdict(const QJsonObject &dict)
{
    nameLabel->setText(stringForKey(dict, QStringLiteral("target_content")));
    sublabel->setText(stringForKey(dict, QStringLiteral("goal_content")));
}

void userPlanTargetSelfTableViewCell::buttonClick(PlanButton *sender)
{
    if (m_block && sender)
        m_block(sender->tag());
}
