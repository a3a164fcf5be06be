#include "plan/detail/userPlanTargetCellTableViewCell.h"

#include "core/JXDictionaryAccessors.h"
#include "plan/detail/PlanStyle.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/PlainLabel.h"
#include "platform/ui/Theme.h"

#include <QLabel>

userPlanTargetCellTableViewCell::userPlanTargetCellTableViewCell(QWidget *parent) : PlanRowCell(127, parent)
{
    QWidget *card = cardView();
    PlanStyle::sectionTitle(card, QStringLiteral("计划目标"));
    nameLabel = PlainLabel::make(card, Fonts::medium(16), Theme::color(Theme::Colour::TextPrimary));
    nameLabel->setGeometry(16, 48, cardWidth() - 32, 24);
    sublabel = PlainLabel::make(card, Fonts::regular(13), Theme::color(Theme::Colour::TextSecondary));
    sublabel->setGeometry(16, 74, cardWidth() - 32, 34);
    sublabel->setWordWrap(true);
    sublabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void userPlanTargetCellTableViewCell::setdict(const QJsonObject &dict)
{
    nameLabel->setText(stringForKey(dict, QStringLiteral("target_content")));
    sublabel->setText(stringForKey(dict, QStringLiteral("goal_content")));
}
