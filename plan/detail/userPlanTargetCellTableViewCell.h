#pragma once

#include "plan/detail/PlanRowCell.h"

class QLabel;

// Goal row of a day plan whose goal is a fixed target.
class userPlanTargetCellTableViewCell final : public PlanRowCell
{
    Q_OBJECT
public:
    explicit userPlanTargetCellTableViewCell(QWidget *parent = nullptr);
    void setdict(const QJsonObject &dict) override;

    QLabel *nameLabel = nullptr;
    QLabel *sublabel = nullptr;
};
