/*
 * Scrolls its widget vertically by wheel or by drag and, with paging on, brings it to rest on a
 * page. A drag moves the scroll bar directly, and its release chooses a page from where the press
 * began. The wheel instead restarts a timer that snaps to the nearest page once the events stop.
 * Both then go through animateTo, which moves the scroll bar by way of m_snap. The page arithmetic
 * is in static functions that depend only on their arguments.
 */
#include "home/stats/PagingScrollArea.h"

#include <QMouseEvent>
#include <QScrollBar>
#include <QTimer>
#include <QVariantAnimation>
#include <QWheelEvent>
#include <cmath>

namespace {
// How far the pointer must move before a press becomes a drag, so that a slightly unsteady click
// leaves the content still.
constexpr double kDragThreshold = 8.0;
}

PagingScrollArea::PagingScrollArea(QWidget *parent) : QScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The widget's size is set by hand in setContentHeight and resizeEvent: the viewport's width
    // and the stored height.
    setWidgetResizable(false);
    m_snap = new QVariantAnimation(this);
    m_snap->setDuration(250);
    m_snap->setEasingCurve(QEasingCurve::OutCubic);
    connect(m_snap, &QVariantAnimation::valueChanged, this,
            [this](const QVariant &value) { verticalScrollBar()->setValue(value.toInt()); });
    m_settle = new QTimer(this);
    m_settle->setSingleShot(true);
    // Restarted by each wheel event while paging is on, so the snap comes 160 ms after the last
    // one.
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
    // Content 1500 in a viewport of 600 can scroll by 900, which gives 0, 600 and 900; the last
    // page overlaps the one before it. With content 1200 the limit is 600, and the strict
    // comparison keeps 600 from being listed twice.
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
        // A tie stays with the lower page: among 0, 600 and 900, offset 300 gives 0.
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
        animateTo(target);
    else
        verticalScrollBar()->setValue(target);
}

void PagingScrollArea::animateTo(int offset)
{
    // Stopped before the comparison, or a running animation would carry the content away from an
    // offset it already has.
    m_snap->stop();
    if (offset == contentOffset())
        return;
    m_snap->setStartValue(contentOffset());
    m_snap->setEndValue(offset);
    m_snap->start();
}

int PagingScrollArea::pageAfterDrag(int pressOffset, int moved, int contentHeight, int viewportHeight)
{
    // A drag of a sixth of the page turns it; a shorter one falls back to the nearest page.
    if (std::abs(moved) <= viewportHeight / 6)
        return nearestPage(pressOffset + moved, contentHeight, viewportHeight);
    const QList<int> pages = pageOffsets(contentHeight, viewportHeight);
    // Kept when no page lies further in the drag's direction. With pages 0, 600 and 900, moving
    // 150 from 0 gives 600, the first page above; moving -150 from 900 also gives 600, the last
    // page below.
    int target = nearestPage(pressOffset, contentHeight, viewportHeight);
    if (moved > 0) {
        for (int page : pages) {
            if (page > pressOffset) {
                target = page;
                break;
            }
        }
    } else {
        for (int page : pages) {
            if (page < pressOffset)
                target = page;
        }
    }
    return target;
}

void PagingScrollArea::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QScrollArea::mousePressEvent(event);
        return;
    }
    // A press catches a running snap where it is, so the drag may start between two pages.
    m_snap->stop();
    m_pressed = true;
    m_dragging = false;
    m_pressPos = event->globalPosition();
    m_pressOffset = contentOffset();
    event->accept();
}

void PagingScrollArea::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_pressed) {
        QScrollArea::mouseMoveEvent(event);
        return;
    }
    const double dy = event->globalPosition().y() - m_pressPos.y();
    if (!m_dragging && std::abs(dy) > kDragThreshold)
        m_dragging = true;
    // The content follows the pointer: moving up by 50 makes dy -50 and adds 50 to the offset.
    if (m_dragging)
        verticalScrollBar()->setValue(m_pressOffset - int(std::round(dy)));
    event->accept();
}

void PagingScrollArea::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_pressed) {
        QScrollArea::mouseReleaseEvent(event);
        return;
    }
    m_pressed = false;
    // Measures how far the content really scrolled, which is less than the pointer's travel when
    // the scroll bar stops at an end.
    if (m_dragging && m_paging)
        animateTo(pageAfterDrag(m_pressOffset, contentOffset() - m_pressOffset, m_contentHeight, viewport()->height()));
    m_dragging = false;
    event->accept();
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
