#pragma once

#include "plan/detail/PlanRowCell.h"

// Stands in for the food-plan card until that card is available to this page.
class FoodPlanPlaceholderCell final : public PlanRowCell
{
    Q_OBJECT
public:
    explicit FoodPlanPlaceholderCell(QWidget *parent = nullptr);
};
