/*
 * Spans the full screen width with a row and insets its card 12 from each side and 6 from top and
 * bottom.
 */
#include "plan/detail/PlanRowCell.h"

#include "plan/detail/PlanStyle.h"
#include "platform/ui/ScreenMetrics.h"

PlanRowCell::PlanRowCell(int rowHeight, QWidget *parent) : QWidget(parent)
{
    setFixedSize(ScreenMetrics::width(), rowHeight);
    m_card = PlanStyle::card(this);
    m_card->setGeometry(12, 6, ScreenMetrics::width() - 24, rowHeight - 12);
}

int PlanRowCell::cardWidth() const
{
    return m_card->width();
}
