#pragma once

#include "plan/list/PlanListView.h"

#include <functional>

// The day plans; `dayViewBlock` gets the tapped plan's id.
class PlanDayView final : public PlanListView
{
    Q_OBJECT
public:
    explicit PlanDayView(QWidget *parent = nullptr);
    static int viewHeight();
    void setDayViewBlock(std::function<void(int)> block) { m_block = std::move(block); }

protected:
    void report(int tag) override;

private:
    std::function<void(int)> m_block;
};
