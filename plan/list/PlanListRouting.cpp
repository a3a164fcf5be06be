/*
 * Decides where a tap leads from its arguments alone, without keeping state; the caller does the
 * navigation.
 */
#include "plan/list/PlanListRouting.h"

PlanListRouting::Destination PlanListRouting::destination(Tab tab, int planId, bool questionnaireAnswered)
{
    // Day plan 17 goes straight to the detail, answered or not.
    const int askingPlan = tab == Tab::Day ? kDayQuestionnairePlan : kWeekQuestionnairePlan;
    if (planId == askingPlan && !questionnaireAnswered)
        return Destination::Questionnaire;
    return Destination::Detail;
}

PlanListRouting::Destination PlanListRouting::tipDestination(bool questionnaireAnswered)
{
    return questionnaireAnswered ? Destination::Detail : Destination::Questionnaire;
}
