#pragma once

#include "plan/detail/GoalHoursStepper.h"
#include "plan/detail/PlanTargetCell.h"

#include <functional>

class HoursBar;
class PlanButton;
class QLabel;

// Goal row of a day plan whose goal is a number of fasting hours, set with two steppers.
class userPlanTargetTimeTableViewCell final : public PlanTargetCell
{
    Q_OBJECT
public:
    explicit userPlanTargetTimeTableViewCell(QWidget *parent = nullptr);

    // Called with the fasting hours after every change.
    void setUserPlanTargetTimeTableViewCellBlock(std::function<void(int)> block) { m_block = std::move(block); }

    int timeIndex() const { return m_stepper.timeIndex(); }
    int jinshiIndex() const { return m_stepper.jinshiIndex(); }
    // The page restores the user's hours on a rebuilt row.
    void setTimeIndex(int fastingHours);

    void oneJianButton();
    void oneJIaButton();
    void twoJIanButton();
    void twoJIabutton();

    QLabel *duanshiLabel = nullptr;
    QLabel *jinshilable = nullptr;

private:
    void changed(bool didChange);
    void showHours();

    GoalHoursStepper m_stepper;
    HoursBar *m_bar = nullptr;
    std::function<void(int)> m_block;
};
