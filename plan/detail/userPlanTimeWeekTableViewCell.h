#pragma once

#include "plan/detail/PlanRowCell.h"

class ImageView;

// Week plan: the picture of the week's fasting histogram.
class userPlanTimeWeekTableViewCell final : public PlanRowCell
{
    Q_OBJECT
public:
    explicit userPlanTimeWeekTableViewCell(QWidget *parent = nullptr);
    void setdict(const QJsonObject &dict) override;

    ImageView *imageV = nullptr;
};
