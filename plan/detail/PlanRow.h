#pragma once

#include <QJsonObject>
#include <QString>

// One row of the plan detail table: the row kind (its cell class name), its height in points as
// text, and the reply object it shows.
struct PlanRow final
{
    QString cell;
    QString height;
    QJsonObject model;

    int heightValue() const { return height.toInt(); }
    bool operator==(const PlanRow &other) const = default;
};
