#include "home/stage/StageStripScrollView.h"

#include <algorithm>
#include <cmath>

StageStripScrollView::StageStripScrollView(QWidget *parent) : ScrollView(parent)
{
    m_items = new QWidget(contentWidget());
    m_items->move(0, 0);
    connect(this, &ScrollView::didEndDecelerating, this, &StageStripScrollView::followUser);
}

void StageStripScrollView::followUser()
{
    // Whole points apart only: an animation to a target between two points ends on one of them.
    if (std::abs(contentOffset() - m_target) >= 1)
        m_target = contentOffset();
}

void StageStripScrollView::wheelEvent(QWheelEvent *event)
{
    ScrollView::wheelEvent(event);
    followUser();
}

void StageStripScrollView::dragMoved(const QPoint &delta)
{
    ScrollView::dragMoved(delta);
    followUser();
}

void StageStripScrollView::setContentWidth(double width)
{
    m_contentWidth = std::max(0.0, width);
    const int w = int(std::ceil(m_contentWidth));
    ScrollView::setContentSize(QSize(w, 0));
    m_items->resize(std::max(w, this->width()), height());
    setContentOffset(m_target, false);
}

double StageStripScrollView::minOffset() const
{
    return std::min(0.0, m_contentWidth - width());
}

double StageStripScrollView::maxOffset() const
{
    return std::max(0.0, m_contentWidth - width());
}

double StageStripScrollView::contentOffset() const
{
    return ScrollView::contentOffset().x() - m_items->x();
}

void StageStripScrollView::setContentOffset(double x, bool animated)
{
    m_target = std::isfinite(x) ? std::clamp(x, minOffset(), maxOffset()) : 0.0;
    // A negative offset is a shift of the items inside the content, which the scroll view itself
    // cannot go below zero for.
    m_items->move(int(std::round(std::max(0.0, -m_target))), 0);
    ScrollView::setContentOffset(QPoint(int(std::round(std::max(0.0, m_target))), 0), animated && isVisible());
}

void StageStripScrollView::resizeEvent(QResizeEvent *event)
{
    ScrollView::resizeEvent(event);
    setContentWidth(m_contentWidth);
}
