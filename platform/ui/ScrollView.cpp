/*
 * Scrolls a content widget inside a viewport by moving it to the negative of m_offset. Wheel,
 * drag, programmatic calls and the one shared animation all end in applyOffset, which moves the
 * content and emits didScroll. Positions are clamped to 0..maxOffset before they get there, except
 * for the overshoot of a bouncing drag. A drag stops the glide, follows the finger from
 * m_dragStart and on release starts a new glide through animateTo, to a page when paging is on.
 * didEndDecelerating reports the page where a glide came to rest.
 */
#include "platform/ui/ScrollView.h"

#include "platform/ui/Animation.h"

#include <QPainter>
#include <QVariantAnimation>
#include <QWheelEvent>
#include <cmath>

ScrollView::ScrollView(QWidget *parent) : QWidget(parent)
{
    DragTarget::installRouter();
    m_content = new QWidget(this);
    m_content->move(0, 0);
    m_anim = new QVariantAnimation(this);
    m_anim->setEasingCurve(QEasingCurve::OutCubic);
    connect(m_anim, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) { applyOffset(v.toPoint()); });
    // The animation emits finished on reaching its end, not on stop(), so a glide that is
    // interrupted does not report a resting page.
    connect(m_anim, &QVariantAnimation::finished, this, [this]() {
        m_moving = false;
        emit didEndDecelerating(currentPage());
    });
}

void ScrollView::setContentSize(const QSize &size)
{
    m_contentSize = size;
    // The widget is never smaller than the viewport, while m_contentSize keeps the requested size
    // that the scroll range is computed from.
    m_content->resize(qMax(size.width(), width()), qMax(size.height(), height()));
    applyOffset(clamp(m_offset));
}

void ScrollView::resizeContentShifting(const QSize &size, const QPoint &shift)
{
    // Taken before the size changes, to tell whether the offset was in range under the old size.
    // An overshoot in the middle of a bounce is then kept instead of being clamped away.
    const QPoint max = maxOffset();
    const bool inRange = m_offset.x() >= 0 && m_offset.y() >= 0 && m_offset.x() <= max.x() && m_offset.y() <= max.y();
    m_contentSize = size;
    m_content->resize(qMax(size.width(), width()), qMax(size.height(), height()));
    QPoint target = m_offset + shift;
    if (inRange)
        target = clamp(target);
    const QPoint moved = target - m_offset;
    // The drag origin moves along, or the next dragMoved would jump back. With 200 points inserted
    // above and a shift of (0, 200), offset 100 becomes 300 and the same content stays in view.
    m_dragStart += moved;
    if (m_anim->state() == QAbstractAnimation::Running) {
        // Both ends move alike, so the glide's next frames continue from here.
        m_anim->setStartValue(m_anim->startValue().toPoint() + moved);
        m_anim->setEndValue(clamp(m_anim->endValue().toPoint() + moved));
    }
    applyOffset(target);
}

QPoint ScrollView::maxOffset() const
{
    // Content 1000 high in a viewport of 600 scrolls up to 400; content that fits gives 0.
    return QPoint(qMax(0, m_contentSize.width() - width()), qMax(0, m_contentSize.height() - height()));
}

bool ScrollView::horizontalScrollable() const
{
    return m_contentSize.width() > width();
}

bool ScrollView::verticalScrollable() const
{
    return m_contentSize.height() > height();
}

QPoint ScrollView::clamp(const QPoint &p) const
{
    const QPoint m = maxOffset();
    return QPoint(qBound(0, p.x(), m.x()), qBound(0, p.y(), m.y()));
}

void ScrollView::applyOffset(const QPoint &p)
{
    // Does not clamp, since a bouncing drag passes offsets outside the range. An unchanged
    // position emits nothing.
    if (p == m_offset && m_content->pos() == -p)
        return;
    m_offset = p;
    m_content->move(-p);
    update();
    emit didScroll(p);
}

void ScrollView::ensureWidgetVisible(const QWidget *descendant)
{
    if (!descendant || !m_content->isAncestorOf(descendant))
        return;
    const QRect r(descendant->mapTo(m_content, QPoint()), descendant->size());
    QPoint target = m_offset;
    // QRect::bottom() is the last row inside, hence the + 1: a widget at y 650, 50 high, in a
    // viewport of 600 at offset 0 gives 699 + 1 - 600 = 100. The top is checked after the bottom,
    // so a widget taller than the viewport shows its top.
    if (r.bottom() >= m_offset.y() + height())
        target.setY(r.bottom() + 1 - height());
    if (r.top() < target.y())
        target.setY(r.top());
    if (r.right() >= m_offset.x() + width())
        target.setX(r.right() + 1 - width());
    if (r.left() < target.x())
        target.setX(r.left());
    if (target != m_offset)
        setContentOffset(target, false);
}

void ScrollView::setContentOffset(const QPoint &offset, bool animated)
{
    const QPoint target = clamp(offset);
    m_anim->stop();
    if (animated && Animation::enabled()) {
        animateTo(target, 300);
        return;
    }
    applyOffset(target);
    // A caller that asked for animation gets the end signal even when animations are off; a plain
    // jump does not send it.
    if (animated)
        emit didEndDecelerating(currentPage());
}

void ScrollView::scrollRectToVisible(const QRect &rect, bool animated)
{
    QPoint target = m_offset;
    if (rect.right() >= target.x() + width())
        target.setX(rect.right() + 1 - width());
    if (rect.left() < target.x())
        target.setX(rect.left());
    if (rect.bottom() >= target.y() + height())
        target.setY(rect.bottom() + 1 - height());
    if (rect.top() < target.y())
        target.setY(rect.top());
    setContentOffset(target, animated);
}

void ScrollView::animateTo(const QPoint &target, int ms)
{
    m_anim->stop();
    // With nothing to animate, the end is still reported at once, so listeners waiting for it are
    // not left hanging.
    if (!Animation::enabled() || target == m_offset) {
        applyOffset(target);
        m_moving = false;
        emit didEndDecelerating(currentPage());
        return;
    }
    m_moving = true;
    m_anim->setStartValue(m_offset);
    m_anim->setEndValue(target);
    m_anim->setDuration(ms);
    m_anim->start();
}

void ScrollView::setShowsIndicators(bool on)
{
    m_indicators = on;
    update();
}

bool ScrollView::pagesHorizontally() const
{
    // Horizontal wins when both axes can scroll, and also when neither can.
    return horizontalScrollable() || !verticalScrollable();
}

int ScrollView::pageOffset(int page) const
{
    // Whole pages, except that the last one rests at the end of content that is not a whole number
    // of pages long.
    const bool horizontal = pagesHorizontally();
    const int size = horizontal ? width() : height();
    const int end = horizontal ? maxOffset().x() : maxOffset().y();
    // With width 375 and content 900 wide there are three pages, resting at 0, 375 and 525 instead
    // of 750.
    return qBound(0, page * size, end);
}

int ScrollView::pageNearest(int offset) const
{
    int best = 0;
    for (int page = 1; page < pageCount(); ++page) {
        // A tie goes to the later page: with pages at 375 and 525, offset 450 is 75 from both and
        // picks the last.
        if (std::abs(pageOffset(page) - offset) <= std::abs(pageOffset(best) - offset))
            best = page;
    }
    return best;
}

int ScrollView::currentPage() const
{
    return pageNearest(pagesHorizontally() ? m_offset.x() : m_offset.y());
}

int ScrollView::pageCount() const
{
    if (horizontalScrollable() || !verticalScrollable())
        return width() > 0 ? qMax(1, int(std::ceil(double(m_contentSize.width()) / width()))) : 1;
    return height() > 0 ? qMax(1, int(std::ceil(double(m_contentSize.height()) / height()))) : 1;
}

void ScrollView::scrollToPage(int page, bool animated)
{
    page = qBound(0, page, pageCount() - 1);
    const QPoint target =
        pagesHorizontally() ? QPoint(pageOffset(page), m_offset.y()) : QPoint(m_offset.x(), pageOffset(page));
    setContentOffset(target, animated);
}

void ScrollView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_content->resize(qMax(m_contentSize.width(), width()), qMax(m_contentSize.height(), height()));
    applyOffset(clamp(m_offset));
}

void ScrollView::wheelEvent(QWheelEvent *event)
{
    if (!m_scrollEnabled) {
        event->ignore();
        return;
    }
    QPoint d = event->pixelDelta();
    // Devices without pixel deltas report angles, where a usual wheel notch is 120 and so scrolls
    // 60 points.
    if (d.isNull())
        d = event->angleDelta() / 2;
    // Shift turns a vertical wheel into a horizontal one.
    if (event->modifiers() & Qt::ShiftModifier)
        d = QPoint(d.y(), d.x());
    const bool vertical = std::abs(d.y()) >= std::abs(d.x());
    // An ignored event goes on to the parent, so an outer scroll view can take the axis this one
    // cannot scroll.
    if ((vertical && !verticalScrollable()) || (!vertical && !horizontalScrollable())) {
        event->ignore();
        return;
    }
    if (m_paging) {
        // Wheel events during a page turn are swallowed, so one burst of them does not run through
        // several pages.
        if (m_anim->state() == QAbstractAnimation::Running) {
            event->accept();
            return;
        }
        const int step = (vertical ? d.y() : d.x()) > 0 ? -1 : 1;
        scrollToPage(currentPage() + step, true);
        event->accept();
        return;
    }
    const QPoint target = clamp(m_offset - (vertical ? QPoint(0, d.y()) : QPoint(d.x(), 0)));
    if (target == m_offset) {
        event->ignore(); // at the end: let an outer scroll view continue
        return;
    }
    m_anim->stop();
    applyOffset(target);
    event->accept();
}

void ScrollView::paintEvent(QPaintEvent *)
{
    if (!m_indicators || !verticalScrollable())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double ratio = double(height()) / m_contentSize.height();
    const double h = qMax(30.0, height() * ratio);
    // In a viewport of 600 with content 2400 the thumb is 150 long and runs from 0 to 450 as the
    // offset goes from 0 to 1800.
    const double y = (height() - h) * (double(m_offset.y()) / qMax(1, maxOffset().y()));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 70));
    p.drawRoundedRect(QRectF(width() - 5, y + 2, 3, h - 4), 1.5, 1.5);
}

bool ScrollView::dragCanBegin(const QPoint &, const QPoint &delta)
{
    if (!m_scrollEnabled)
        return false;
    // The dominant direction decides, with a tie counting as vertical; a view that scrolls only
    // sideways thus declines vertical drags.
    const bool horizontal = std::abs(delta.x()) > std::abs(delta.y());
    return horizontal ? horizontalScrollable() : verticalScrollable();
}

void ScrollView::dragBegan(const QPoint &)
{
    m_anim->stop();
    m_moving = true;
    m_dragStart = m_offset;
}

void ScrollView::dragMoved(const QPoint &delta)
{
    // Computed from the offset at the start of the drag, because delta is the total movement and
    // not a step.
    QPoint target = m_dragStart - QPoint(horizontalScrollable() ? delta.x() : 0, verticalScrollable() ? delta.y() : 0);
    const QPoint c = clamp(target);
    if (m_bounces)
        target = c + (target - c) / 3;
    else
        target = c;
    applyOffset(target);
}

void ScrollView::dragEnded(const QPoint &, const QPointF &velocity)
{
    if (m_paging) {
        const bool horizontal = pagesHorizontally();
        const int start = horizontal ? m_dragStart.x() : m_dragStart.y();
        const int now = horizontal ? m_offset.x() : m_offset.y();
        const double v = horizontal ? velocity.x() : velocity.y();
        const int startPage = pageNearest(start);
        int page = pageNearest(now);
        // A quick flick turns one page even when the finger travelled less than half a page.
        if (page == startPage && std::abs(v) > 300)
            page = startPage + (v < 0 ? 1 : -1);
        // However far the drag went, it turns at most one page from where it started, and the
        // second bound keeps it within the existing pages.
        page = qBound(startPage - 1, page, startPage + 1);
        page = qBound(0, page, pageCount() - 1);
        const QPoint target =
            horizontal ? QPoint(pageOffset(page), m_offset.y()) : QPoint(m_offset.x(), pageOffset(page));
        animateTo(clamp(target), 250);
        return;
    }
    // The glide carries on for a quarter of the velocity: -800 upwards adds 200 to the offset.
    // Clamping the target also brings an overshoot back to the edge.
    const QPoint projected = m_offset - QPoint(int(velocity.x() * 0.25), int(velocity.y() * 0.25));
    animateTo(clamp(QPoint(horizontalScrollable() ? projected.x() : m_offset.x(),
                           verticalScrollable() ? projected.y() : m_offset.y())),
              400);
}
