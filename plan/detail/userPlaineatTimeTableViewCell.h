#pragma once

#include "plan/detail/EatingWindowCell.h"

// Eating window whose length the user can also step between 1 and 23 hours.
class userPlaineatTimeTableViewCell final : public EatingWindowCell
{
    Q_OBJECT
public:
    explicit userPlaineatTimeTableViewCell(QWidget *parent = nullptr);
    void setUserPlaineatTimeTableViewCellBlock(Block block) { setBlock(std::move(block)); }

    int timeIndex() const { return m_window.length(); }
    void jianButton();
    void jiabuTTON();

    QLabel *timeLabel = nullptr;

protected:
    void showWindow() override;
};
