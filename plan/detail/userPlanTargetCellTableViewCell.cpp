#include "plan/detail/userPlanTargetCellTableViewCell.h"

#include "core/JXDictionaryAccessors.h"
#include "plan/detail/PlanStyle.h"

#include <QLabel>

userPlanTargetCellTableViewCell::userPlanTargetCellTableViewCell(QWidget *parent) : PlanRowCell(127, parent)
{
    QWidget *card = cardView();
    PlanStyle::sectionTitle(card, QStringLiteral("计划目标"));
    nameLabel = PlanStyle::label(card, QStringLiteral("PingFangSC-Medium"), 16, PlanStyle::kText);
    nameLabel->setGeometry(16, 48, cardWidth() - 32, 24);
    sublabel = PlanStyle::label(card, QStringLiteral("PingFangSC-Regular"), 13, PlanStyle::kGrey);
    sublabel->setGeometry(16, 74, cardWidth() - 32, 34);
    sublabel->setWordWrap(true);
    sublabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void userPlanTargetCellTableViewCell::setdict(const QJsonObject &dict)
{
    nameLabel->setText(stringForKey(dict, QStringLiteral("target_content")));
    sublabel->setText(stringForKey(dict, QStringLiteral("goal_content")));
}
