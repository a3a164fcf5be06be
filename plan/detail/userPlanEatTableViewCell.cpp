/*
 * Passes EatingWindowCell the Fixed kind with 286 and 204, nothing more.
 */
#include "plan/detail/userPlanEatTableViewCell.h"

userPlanEatTableViewCell::userPlanEatTableViewCell(QWidget *parent)
    : EatingWindowCell(EatingWindow::Kind::Fixed, 286, 204, parent)
{
}
