/*
 * Fills the food-plan row with its section title and a centred loading note, at the 410 height
 * that PlanDetail::rows() also gives that row.
 */
#include "plan/detail/FoodPlanPlaceholderCell.h"

#include "plan/detail/PlanStyle.h"

#include <QLabel>

FoodPlanPlaceholderCell::FoodPlanPlaceholderCell(QWidget *parent) : PlanRowCell(410, parent)
{
    PlanStyle::sectionTitle(cardView(), QStringLiteral("饮食方案"));
    auto *note = PlanStyle::label(cardView(), QStringLiteral("PingFangSC-Regular"), 13, PlanStyle::kGrey,
                                  QStringLiteral("饮食方案加载中"));
    note->setAlignment(Qt::AlignCenter);
    note->setGeometry(0, 180, cardWidth(), 20);
}
