#pragma once

// Fasting and eating hours of the goal-hours row; they always add up to 24 and each stays in 1..23.
class GoalHoursStepper final
{
public:
    int timeIndex() const { return m_timeIndex; }     // fasting hours
    int jinshiIndex() const { return m_jinshiIndex; } // eating hours

    // Each returns true when the hours changed (and the change is to be reported).
    bool oneJianButton(); // fasting minus
    bool oneJIaButton();  // fasting plus
    bool twoJIanButton(); // eating minus
    bool twoJIabutton();  // eating plus

    // Sets the fasting hours directly, kept within 1..23.
    void setFastingHours(int hours);

private:
    int m_timeIndex = 12;
    int m_jinshiIndex = 12;
};
