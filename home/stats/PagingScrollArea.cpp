#include "home/stats/PagingScrollArea.h"

#include <QScrollBar>
#include <QScroller>
#include <QScrollerProperties>
#include <QTimer>
#include <QWheelEvent>
#include <cmath>

PagingScrollArea::PagingScrollArea(QWidget *parent) : QScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setWidgetResizable(false);
    QScroller::grabGesture(viewport(), QScroller::LeftMouseButtonGesture);
    // Drags end on a page too.
    connect(QScroller::scroller(viewport()), &QScroller::stateChanged, this, [this](QScroller::State state) {
        if (state == QScroller::Inactive && m_paging && contentOffset() != nearestPage(contentOffset(),
                                                                                      m_contentHeight,
                                                                                      viewport()->height()))
            snapToPage(true);
    });
    m_settle = new QTimer(this);
    m_settle->setSingleShot(true);
    m_settle->setInterval(160);
    connect(m_settle, &QTimer::timeout, this, [this] { snapToPage(true); });
}

void PagingScrollArea::setContentHeight(int height)
{
    m_contentHeight = std::max(0, height);
    if (widget())
        widget()->resize(viewport()->width(), m_contentHeight);
}

QList<int> PagingScrollArea::pageOffsets(int contentHeight, int viewportHeight)
{
    const int maxOffset = std::max(0, contentHeight - viewportHeight);
    QList<int> pages{0};
    if (viewportHeight <= 0)
        return pages;
    for (int y = viewportHeight; y < maxOffset; y += viewportHeight)
        pages.append(y);
    if (maxOffset > 0)
        pages.append(maxOffset);
    return pages;
}

int PagingScrollArea::nearestPage(int offset, int contentHeight, int viewportHeight)
{
    int best = 0;
    for (int page : pageOffsets(contentHeight, viewportHeight)) {
        if (std::abs(page - offset) < std::abs(best - offset))
            best = page;
    }
    return best;
}

int PagingScrollArea::contentOffset() const
{
    return verticalScrollBar()->value();
}

void PagingScrollArea::snapToPage(bool animated)
{
    if (!m_paging)
        return;
    const int target = nearestPage(contentOffset(), m_contentHeight, viewport()->height());
    if (animated && isVisible())
        QScroller::scroller(viewport())->scrollTo(QPointF(0, target), 250);
    else
        verticalScrollBar()->setValue(target);
}

void PagingScrollArea::wheelEvent(QWheelEvent *event)
{
    QScrollArea::wheelEvent(event);
    if (m_paging)
        m_settle->start();
}

void PagingScrollArea::resizeEvent(QResizeEvent *event)
{
    QScrollArea::resizeEvent(event);
    if (widget())
        widget()->resize(viewport()->width(), m_contentHeight);
}
