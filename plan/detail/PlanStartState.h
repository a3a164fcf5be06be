#pragma once

#include "core/JXBaseNetworking.h"

#include <QString>

// What the start button sends: written by the goal-hours and eating-window rows (last write wins),
// read when the plan is started.
class PlanStartState final
{
public:
    QString type;      // plan mode: "1" or empty
    QString startTime; // "yyyy-MM-dd HH:mm" or empty
    QString endTime;
    QString hourtime; // hours as decimal text, or empty

    // The goal-hours row: fasting hours, no window.
    void writeGoalHours(int fastingHours);
    // An eating-window row: its start, end and length.
    void writeEatingWindow(const QString &start, const QString &end, const QString &hours);

    bool operator==(const PlanStartState &other) const = default;
};

// Form of the plan start (PlanApi::startPlan). Times that do not parse go out empty, never as "0".
JXParameters addPlanningForm(const QString &planId, const QString &type, const QString &startTime,
                             const QString &endTime, const QString &hours, const QString &userAct);
