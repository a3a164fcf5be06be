#pragma once

#include "plan/detail/PlanRow.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>

// The data object of the plan detail reply (PlanApi::planDetail), read tolerantly.
class PlanDetail final
{
public:
    // Row kinds, also the names of their cell classes.
    static inline const QString kTargetCell = QStringLiteral("userPlanTargetCellTableViewCell");
    static inline const QString kTargetSelf = QStringLiteral("userPlanTargetSelfTableViewCell");
    static inline const QString kTargetTime = QStringLiteral("userPlanTargetTimeTableViewCell");
    static inline const QString kEat = QStringLiteral("userPlanEatTableViewCell");
    static inline const QString kEatTime = QStringLiteral("userPlaineatTimeTableViewCell");
    static inline const QString kTimeWeek = QStringLiteral("userPlanTimeWeekTableViewCell");
    static inline const QString kTargetWeek = QStringLiteral("userPlanTargetWeekTableViewCell");
    static inline const QString kFood = QStringLiteral("userPlanFoofTableViewCell");
    static inline const QString kDay = QStringLiteral("userPlanDayTableViewCell");

    PlanDetail() = default;
    explicit PlanDetail(const QJsonObject &data) : m_data(data) {}

    const QJsonObject &data() const { return m_data; }

    QString planId() const;
    // "1" is a day plan; anything else (also a number) is a week plan.
    bool isDayPlan() const;
    QJsonObject detailInfo() const;
    QJsonObject expertsComment() const;
    QJsonObject goal() const;
    QJsonObject dietarySetting() const;
    QJsonArray dietPlan() const;
    QJsonObject dailyGoal() const;

    // The mode texts of goal and dietary_setting; only a JSON text counts, a number gives "".
    QString goalType() const;
    QString dietaryType() const;

    // The table rows in display order.
    QList<PlanRow> rows() const;

    // The recommended kilocalories of the meal at this position of diet_plan (1-based), as text.
    QString mealEnergyAt(int position) const;

    // Food lists of breakfast, lunch and dinner; a meal type missing from the reply keeps what the
    // caller already had.
    struct Meals
    {
        QJsonArray breakfast;
        QJsonArray lunch;
        QJsonArray dinner;
    };
    void updateMeals(Meals &meals) const;

private:
    QJsonObject m_data;
};
