#pragma once

#include "plan/detail/EatingWindowCell.h"

// Eating window of a fixed length: the user picks when it starts.
class userPlanEatTableViewCell final : public EatingWindowCell
{
    Q_OBJECT
public:
    explicit userPlanEatTableViewCell(QWidget *parent = nullptr);
    void setUserPlanEatTableViewCellBlock(Block block) { setBlock(std::move(block)); }
};
