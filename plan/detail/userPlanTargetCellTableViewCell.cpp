/*
 * Only gives PlanTargetCell the numbers 127 and 34.
 */
#include "plan/detail/userPlanTargetCellTableViewCell.h"

userPlanTargetCellTableViewCell::userPlanTargetCellTableViewCell(QWidget *parent) : PlanTargetCell(127, 34, parent) {}
