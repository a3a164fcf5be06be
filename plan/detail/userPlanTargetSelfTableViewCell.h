#pragma once

#include "plan/detail/PlanTargetCell.h"

#include <functional>

class QLabel;
class PlanButton;

// Goal row of a day plan that lets the user start at once with one of two goals (tag 10 or 11).
class userPlanTargetSelfTableViewCell final : public PlanTargetCell
{
    Q_OBJECT
public:
    explicit userPlanTargetSelfTableViewCell(QWidget *parent = nullptr);

    void setUserPlanTargetSelfTableViewCellblock(std::function<void(int)> block) { m_block = std::move(block); }
    // Action of both goal-choice buttons.
    void buttonClick(PlanButton *sender);

    PlanButton *loseButton = nullptr; // tag 10
    PlanButton *keepButton = nullptr; // tag 11

private:
    std::function<void(int)> m_block;
};
