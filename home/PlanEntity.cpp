/*
 * Reads single fields out of a plan reply's JSON object. Nothing is cached: each getter looks its
 * key up in m_data again through the shared accessors, which also deal with the value's type. A
 * few getters build on others, cutting the clock time out of a date text or parsing a decimal from
 * its text.
 */
#include "home/PlanEntity.h"

#include "core/JXDictionaryAccessors.h"
#include "platform/ui/chart/AreaChartModel.h"

// Read as text, like type and mod, because HomeCardRows compares all three with strings such as
// "17".
QString PlanEntity::planId() const
{
    return stringForKey(m_data, QStringLiteral("plan_id"));
}
QString PlanEntity::title() const
{
    return stringForKey(m_data, QStringLiteral("title"));
}
QString PlanEntity::type() const
{
    return stringForKey(m_data, QStringLiteral("type"));
}
QString PlanEntity::mod() const
{
    return stringForKey(m_data, QStringLiteral("mod"));
}
QString PlanEntity::button() const
{
    return stringForKey(m_data, QStringLiteral("button"));
}

qint64 PlanEntity::currentDuration() const
{
    return numberForKey(m_data, QStringLiteral("current_duration")).longLongValue();
}

qint64 PlanEntity::currentRemaining() const
{
    return numberForKey(m_data, QStringLiteral("current_remaining")).longLongValue();
}

QString PlanEntity::currentTimeDotText() const
{
    return stringForKey(m_data, QStringLiteral("current_time_dot"));
}

// Parses what currentTimeDotText returns, so the text and the number come from the same field.
bool PlanEntity::currentTimeDot(double *value) const
{
    return parseDecimal(currentTimeDotText(), value);
}

QString PlanEntity::createAt() const
{
    return stringForKey(m_data, QStringLiteral("create_at"));
}
QString PlanEntity::estimatedEnd() const
{
    return stringForKey(m_data, QStringLiteral("estimated_end"));
}
QString PlanEntity::createAtClock() const
{
    return clockPart(createAt());
}
QString PlanEntity::estimatedEndClock() const
{
    return clockPart(estimatedEnd());
}

QJsonArray PlanEntity::bloodGlucoseDot() const
{
    return arrayForKey(m_data, QStringLiteral("blood_glucose_dot"));
}

QJsonObject PlanEntity::bloodGlucoseStatus() const
{
    return dictionaryForKey(m_data, QStringLiteral("blood_glucose_status"));
}

QJsonArray PlanEntity::weeklyJson() const
{
    return arrayForKey(m_data, QStringLiteral("weekly_json"));
}

int PlanEntity::weeklyCurrent() const
{
    return numberForKey(m_data, QStringLiteral("weekly_current")).intValue();
}

QJsonArray PlanEntity::fastingPlan() const
{
    return arrayForKey(m_data, QStringLiteral("fasting_plan"));
}
QJsonArray PlanEntity::dietPlan() const
{
    return arrayForKey(m_data, QStringLiteral("diet_plan"));
}

// Cuts by position and does not check the format: ten characters of date and one separator are
// skipped, so "2024-05-06 08:30:00" gives "08:30:00". A text of 11 characters or fewer, such as a
// bare date or an empty value, gives an empty string.
QString PlanEntity::clockPart(const QString &dateTime)
{
    if (dateTime.size() <= 11)
        return QString();
    return dateTime.mid(11);
}

bool PlanEntity::parseDecimal(const QString &text, double *value)
{
    // The reading the kit gives every decimal of a reply it charts.
    return AreaChartModel::parseNumber(text, value);
}
