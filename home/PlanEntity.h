#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

// Read-only view of the current-plan reply (the data of HomeApi::currentPlan). Every value
// goes through the tolerant accessors, so a missing or wrongly typed key reads as "", 0 or empty.
class PlanEntity final
{
public:
    PlanEntity() = default;
    explicit PlanEntity(const QJsonObject &data) : m_data(data) {}

    const QJsonObject &dictionary() const { return m_data; }
    bool isEmpty() const { return m_data.isEmpty(); }

    QString planId() const;
    QString title() const;
    QString type() const; // "1" fasting, else eating
    QString mod() const;
    QString button() const;
    bool isFasting() const { return type() == QLatin1String("1"); }

    qint64 currentDuration() const;
    qint64 currentRemaining() const;
    // current_time_dot as text (a number reads with two decimals).
    QString currentTimeDotText() const;
    // The dot as a number; false when the text is not a number.
    bool currentTimeDot(double *value) const;

    QString createAt() const;
    QString estimatedEnd() const;
    // "HH:mm:ss" part of the two time texts; "" when the text is too short.
    QString createAtClock() const;
    QString estimatedEndClock() const;

    QJsonArray bloodGlucoseDot() const;
    QJsonObject bloodGlucoseStatus() const;
    QJsonArray weeklyJson() const;
    int weeklyCurrent() const;
    QJsonArray fastingPlan() const;
    QJsonArray dietPlan() const;

    // Characters of a text from index 11 on ("yyyy-MM-dd HH:mm:ss" gives "HH:mm:ss").
    static QString clockPart(const QString &dateTime);
    // A decimal text as a number; false for "", "abc", "1.2.3" and the like.
    static bool parseDecimal(const QString &text, double *value);

private:
    QJsonObject m_data;
};
