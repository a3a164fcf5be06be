#pragma once

#include "plan/detail/PlanTargetCell.h"

// Goal row of a day plan whose goal is a fixed target.
class userPlanTargetCellTableViewCell final : public PlanTargetCell
{
    Q_OBJECT
public:
    explicit userPlanTargetCellTableViewCell(QWidget *parent = nullptr);
};
