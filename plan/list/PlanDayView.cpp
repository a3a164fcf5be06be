/*
 * Fills PlanListView with the day plans and passes each tapped id to the block, if one is set.
 */
#include "plan/list/PlanDayView.h"

#include "platform/ui/ScreenMetrics.h"

PlanDayView::PlanDayView(QWidget *parent)
    : PlanListView(QStringLiteral("按天断食"), QStringLiteral("每天固定时段进食，其余时间断食，适合作息规律的你"),
                   PlanCatalog::dayPlans(), viewHeight(), parent)
{
}

int PlanDayView::viewHeight()
{
    // A width of 375 gives 856 + 194 = 1050.
    return ScreenMetrics::width() * 856 / 375 + 194;
}

void PlanDayView::report(int tag)
{
    if (m_block)
        m_block(tag);
}
