/*
 * Reads the plan detail reply on demand and turns it into the table rows of the page. Each
 * accessor looks its value up again in the stored JSON object, so there is no cached state to keep
 * in step. rows() uses the plan type to choose between the day and week layouts, and within a day
 * plan the goal and dietary modes select the cell kinds.
 */
#include "plan/detail/PlanDetail.h"

#include "core/JXDictionaryAccessors.h"

namespace {

// Mode fields are compared as texts: a number (or anything else) is no match.
QString rawText(const QJsonObject &object, const QString &key)
{
    // A JSON number 1 yields an empty text here and so selects no goal or eating row.
    const QJsonValue value = object.value(key);
    return value.isString() ? value.toString() : QString();
}

} // namespace

QString PlanDetail::planId() const
{
    return stringForKey(m_data, QStringLiteral("id"));
}

bool PlanDetail::isDayPlan() const
{
    return stringForKey(m_data, QStringLiteral("type")) == QLatin1String("1");
}

QJsonObject PlanDetail::detailInfo() const
{
    return dictionaryForKey(m_data, QStringLiteral("detail_info"));
}

QJsonObject PlanDetail::expertsComment() const
{
    return dictionaryForKey(m_data, QStringLiteral("experts_comment"));
}

QJsonObject PlanDetail::goal() const
{
    return dictionaryForKey(m_data, QStringLiteral("goal"));
}

QJsonObject PlanDetail::dietarySetting() const
{
    return dictionaryForKey(m_data, QStringLiteral("dietary_setting"));
}

QJsonArray PlanDetail::dietPlan() const
{
    return arrayForKey(m_data, QStringLiteral("diet_plan"));
}

QJsonObject PlanDetail::dailyGoal() const
{
    return dictionaryForKey(m_data, QStringLiteral("daily_goal"));
}

QString PlanDetail::goalType() const
{
    return rawText(goal(), QStringLiteral("type"));
}

QString PlanDetail::dietaryType() const
{
    return rawText(dietarySetting(), QStringLiteral("type"));
}

QList<PlanRow> PlanDetail::rows() const
{
    QList<PlanRow> rows;
    const QJsonObject goalObject = goal();
    const QJsonObject dietary = dietarySetting();
    const QJsonObject daily = dailyGoal();
    // A day plan shows at most one goal row and one eating row; an unknown mode simply leaves its
    // row out. The food and day rows are appended regardless.
    if (isDayPlan()) {
        const QString goalMode = goalType();
        if (goalMode == QLatin1String("1"))
            rows.append({kTargetCell, QStringLiteral("127"), goalObject});
        else if (goalMode == QLatin1String("2"))
            rows.append({kTargetSelf, QStringLiteral("214"), goalObject});
        else if (goalMode == QLatin1String("3"))
            rows.append({kTargetTime, QStringLiteral("322"), goalObject});
        // An empty setting is skipped as a whole, so no eating row appears without data to fill
        // it.
        if (!dietary.isEmpty()) {
            const QString eatMode = dietaryType();
            if (eatMode == QLatin1String("1"))
                rows.append({kEat, QStringLiteral("286"), dietary});
            else if (eatMode == QLatin1String("2"))
                rows.append({kEatTime, QStringLiteral("373"), dietary});
        }
        rows.append({kFood, QStringLiteral("410"), {}});
        rows.append({kDay, QStringLiteral("334"), daily});
    } else {
        // A week plan has the same four rows whatever the reply holds, so their cells must cope
        // with empty objects.
        rows.append({kTimeWeek, QStringLiteral("352"), dietary});
        rows.append({kTargetWeek, QStringLiteral("356"), goalObject});
        rows.append({kFood, QStringLiteral("410"), {}});
        rows.append({kDay, QStringLiteral("334"), daily});
    }
    return rows;
}

QString PlanDetail::mealEnergyAt(int position) const
{
    const QJsonArray meals = dietPlan();
    // Positions count from 1: position 1 reads index 0, and with three meals 4 is out of range.
    // Zero, negative and too large positions give an empty text.
    if (position < 1 || position > meals.size())
        return {};
    return stringForKey(meals.at(position - 1), QStringLiteral("num"));
}

void PlanDetail::updateMeals(Meals &meals) const
{
    // Meals are matched by their type, not by their place in the array. If a type occurs twice the
    // later list wins, and types other than "1", "2" and "4" are passed over.
    for (const QJsonValue &meal : dietPlan()) {
        const QString type = stringForKey(meal, QStringLiteral("type"));
        const QJsonArray list = arrayForKey(meal, QStringLiteral("list"));
        if (type == QLatin1String("1"))
            meals.breakfast = list;
        else if (type == QLatin1String("2"))
            meals.lunch = list;
        else if (type == QLatin1String("4"))
            meals.dinner = list;
    }
}
