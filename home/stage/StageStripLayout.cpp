/*
 * Places stage items along a horizontal strip by plain arithmetic from a count and a width, both
 * held at zero or above by the constructor.
 */
#include "home/stage/StageStripLayout.h"

#include <algorithm>

StageStripLayout::StageStripLayout(int count, double stripWidth)
    : m_count(std::max(0, count)), m_width(std::max(0.0, stripWidth))
{
}

QRectF StageStripLayout::itemFrame(int index) const
{
    const double w = arrowHidden(index) ? kLastItemWidth : kItemWidth;
    return QRectF(kFirstX + kPitch * index, 0, w, kItemHeight);
}

QSizeF StageStripLayout::contentSize() const
{
    if (m_count == 0)
        return {};
    // Ends flush with the last item: 3 stages give 3 x 112 - 10 = 326, and 12 + 224 + 90 = 326.
    return QSizeF(m_count * kPitch - 10.0, kItemHeight);
}

double StageStripLayout::maxOffset() const
{
    return std::max(0.0, contentSize().width() - m_width);
}

double StageStripLayout::offsetForStage(int index) const
{
    if (index < 0 || index >= m_count)
        return 0.0;
    const double centre = itemFrame(index).center().x();
    return std::min(std::max(centre - m_width / 2.0, 0.0), contentSize().width() - m_width);
}
