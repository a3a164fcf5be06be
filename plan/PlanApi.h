#pragma once

#include "core/JXBaseNetworking.h"
#include "core/RequestScope.h"
#include "plan/detail/PlanDetail.h"

#include <QString>
#include <functional>

class QObject;
class WeightAnswers;

// The fasting-data service's calls of the plan pages. Callbacks run only while `context` lives;
// a code other than 200 with a message is toasted on a GET.
class PlanApi final
{
public:
    PlanApi() = delete;

    // One plan start at a time: a second one while the first is on its way could create the plan
    // twice.
    static constexpr RequestSlot startKey{"startPlan"};
    // One send of the short questionnaire's answers at a time.
    static constexpr RequestSlot weightAnswersKey{"weightAnswers"};

    // The plan detail of plan `id`; `loaded` gets the reply's data when its code is 200.
    // `failed` is told when no detail came: a refusal or a failure on the way.
    static void planDetail(const QString &id, QObject *context, std::function<void(const PlanDetail &)> loaded,
                           std::function<void()> failed = {});
    // Starts a plan with the form of addPlanningForm(), one start at a time; `started` runs when the
    // service accepted it, or when a start that got no answer turns out to run (the current plan
    // is asked). `failed` (optional) runs otherwise, with the service's message or a text saying
    // what went wrong.
    static void startPlan(const JXParameters &form, QObject *context, std::function<void()> started,
                          std::function<void(const QString &why)> failed = {});
    // The short questionnaire's height and weights, one send at a time; `saved` runs when the
    // service accepted them, `failed` (optional) on any other answer or a transport failure, which
    // is said.
    static void saveWeightAnswers(const WeightAnswers &answers, QObject *context, std::function<void()> saved,
                                  std::function<void()> failed = {});

private:
    static void confirmStart(QObject *context, std::function<void()> started,
                             std::function<void(const QString &why)> failed);
};
