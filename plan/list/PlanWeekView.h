#pragma once

#include "plan/list/PlanListView.h"

#include <functional>

// The week plans; `weekViewBlock` gets the tapped plan's id.
class PlanWeekView final : public PlanListView
{
    Q_OBJECT
public:
    explicit PlanWeekView(QWidget *parent = nullptr);
    static int viewHeight();
    void setWeekViewBlock(std::function<void(int)> block) { m_block = std::move(block); }

protected:
    void report(int tag) override;

private:
    std::function<void(int)> m_block;
};
