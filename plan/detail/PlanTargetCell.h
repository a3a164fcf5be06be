#pragma once

#include "plan/detail/PlanRowCell.h"

class QLabel;

// Base of the goal rows: the "计划目标" heading, the goal's name and its line below, filled from
// `target_content` and `goal_content`.
class PlanTargetCell : public PlanRowCell
{
    Q_OBJECT
public:
    void setdict(const QJsonObject &dict) override;

    QLabel *nameLabel = nullptr;
    QLabel *sublabel = nullptr;

protected:
    // `subHeight` is the height of the line below the name; taller than one line (20), it wraps.
    PlanTargetCell(int rowHeight, int subHeight, QWidget *parent);
};
