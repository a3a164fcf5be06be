#pragma once

#include <QJsonObject>
#include <QString>

// One plan level as the level reply gives it; every value is text, empty when missing.
struct LeadLevel
{
    QString weeks;   // weeks the level needs
    QString content; // expected loss, shown unchanged
    QString endDate; // the date the level reaches the target, shown unchanged
};

// Reading of the level reply (simple, normal, challenge) and the texts of each level.
class LeadLevels final
{
public:
    LeadLevels() = delete;

    static constexpr int kSimple = 0;
    static constexpr int kNormal = 1;
    static constexpr int kChallenge = 2;

    // Index 0 and 1 are simple and normal; any other index is the challenge level.
    static QString levelKey(int index);
    static QString weeksKey(int index);
    static QString description(int index);

    // The level at index from the reply's data object.
    static LeadLevel read(const QJsonObject &data, int index);
    // "%@周完成" with the weeks value.
    static QString weeksText(const LeadLevel &level);
};
