/*
 * Overwrites all four start fields on each row write, so nothing of an earlier mode is left over,
 * and turns such values into the start request's form.
 */
#include "plan/detail/PlanStartState.h"

#include "plan/detail/PlanTimeText.h"

void PlanStartState::writeGoalHours(int fastingHours)
{
    type = QStringLiteral("1");
    startTime.clear();
    endTime.clear();
    hourtime = QString::number(fastingHours);
}

void PlanStartState::writeEatingWindow(const QString &start, const QString &end, const QString &hours)
{
    type.clear();
    startTime = start;
    endTime = end;
    hourtime = hours;
}

JXParameters addPlanningForm(const QString &planId, const QString &type, const QString &startTime,
                             const QString &endTime, const QString &hours, const QString &userAct)
{
    // In goal-hours mode both times are empty and stay empty here, while the hours pass through
    // unchanged.
    return {
        {QStringLiteral("plan_id"), planId},
        {QStringLiteral("type"), type},
        {QStringLiteral("estimated_start"), PlanTimeText::secondsText(startTime)},
        {QStringLiteral("estimated_end"), PlanTimeText::secondsText(endTime)},
        {QStringLiteral("estimated_duration"), hours},
        {QStringLiteral("user_act"), userAct},
    };
}
