#pragma once

#include "plan/detail/PlanTargetCell.h"

class QLabel;

// Goal row of a week plan: weights, dates and the plan's description.
class userPlanTargetWeekTableViewCell final : public PlanTargetCell
{
    Q_OBJECT
public:
    explicit userPlanTargetWeekTableViewCell(QWidget *parent = nullptr);
    void setdict(const QJsonObject &dict) override;

    QLabel *curtentLabel = nullptr;
    QLabel *targetLabel = nullptr;
    QLabel *nowDaylabel = nullptr;
    QLabel *mubiaodayLabel = nullptr;
    QLabel *contentLabel = nullptr;
};
