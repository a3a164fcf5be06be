#pragma once

#include "plan/detail/PlanRowCell.h"

class QLabel;

// The three daily goals (water, exercise, sleep) of either plan kind.
class userPlanDayTableViewCell final : public PlanRowCell
{
    Q_OBJECT
public:
    explicit userPlanDayTableViewCell(QWidget *parent = nullptr);
    void setdict(const QJsonObject &dict) override;

    QLabel *waterLabel = nullptr;
    QLabel *waterSublabel = nullptr;
    QLabel *runLabel = nullptr;
    QLabel *runSublabel = nullptr;
    QLabel *sleepLabel = nullptr;
    QLabel *sleepSubLabel = nullptr;
};
