/*
 * Fills PlanListView with the week plans and passes each tapped id to the block, if one is set.
 */
#include "plan/list/PlanWeekView.h"

#include "platform/ui/ScreenMetrics.h"

PlanWeekView::PlanWeekView(QWidget *parent)
    : PlanListView(QStringLiteral("按周断食"), QStringLiteral("每周安排几天低热量饮食，其余时间正常吃，更灵活"),
                   PlanCatalog::weekPlans(), viewHeight(), parent)
{
}

int PlanWeekView::viewHeight()
{
    // A width of 375 gives 899 + 161 = 1060.
    return ScreenMetrics::width() * 899 / 375 + 161;
}

void PlanWeekView::report(int tag)
{
    if (m_block)
        m_block(tag);
}
