/*
 * Steps the fasting and eating hours by one while keeping their sum at 24. All four steps end in
 * setFastingHours(), which derives the eating hours from the fasting hours.
 */
#include "plan/detail/GoalHoursStepper.h"

#include <algorithm>

bool GoalHoursStepper::oneJianButton()
{
    if (m_timeIndex <= 1)
        return false;
    setFastingHours(m_timeIndex - 1);
    return true;
}

bool GoalHoursStepper::oneJIaButton()
{
    if (m_timeIndex >= 23)
        return false;
    setFastingHours(m_timeIndex + 1);
    return true;
}

bool GoalHoursStepper::twoJIanButton()
{
    if (m_jinshiIndex <= 1)
        return false;
    // One eating hour less is one fasting hour more: from 16 and 8 this sets 24 - 7 = 17.
    setFastingHours(24 - (m_jinshiIndex - 1));
    return true;
}

bool GoalHoursStepper::twoJIabutton()
{
    if (m_jinshiIndex >= 23)
        return false;
    setFastingHours(24 - (m_jinshiIndex + 1));
    return true;
}

void GoalHoursStepper::setFastingHours(int hours)
{
    m_timeIndex = std::clamp(hours, 1, 23);
    m_jinshiIndex = 24 - m_timeIndex;
}
