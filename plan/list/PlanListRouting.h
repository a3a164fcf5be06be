#pragma once

// Where a plan tap on the plan list leads: plan 16 of the day tab and plan 18 of the week tab ask
// the short questionnaire first until it has been answered once.
class PlanListRouting final
{
public:
    enum class Tab { Day, Week };
    enum class Destination { Questionnaire, Detail };

    PlanListRouting() = delete;

    static constexpr int kDayQuestionnairePlan = 16;
    static constexpr int kWeekQuestionnairePlan = 18;

    static Destination destination(Tab tab, int planId, bool questionnaireAnswered);
    // The tip overlay's go button always means plan 16.
    static Destination tipDestination(bool questionnaireAnswered);
};
