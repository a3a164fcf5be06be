#pragma once

#include "platform/ui/DragTarget.h"

#include <QPoint>
#include <QSize>
#include <QWidget>

class QVariantAnimation;

// The phone's scroll view: a content widget (children at absolute positions) moved under a
// viewport by drag, wheel or code. A content size of 0 in an axis means no scrolling in it.
// Paging snaps to whole viewport widths/heights and reports where it came to rest; with scrolling
// off (a button-driven pager) wheel and drag pass through to the parent and only code moves it.
class ScrollView : public QWidget, public DragTarget
{
    Q_OBJECT
public:
    explicit ScrollView(QWidget *parent = nullptr);

    QWidget *contentWidget() const { return m_content; }
    void setContentSize(const QSize &size);
    QSize contentSize() const { return m_contentSize; }
    QPoint contentOffset() const { return m_offset; }
    void setContentOffset(const QPoint &offset, bool animated = false);
    QPoint maxOffset() const;
    // Scrolls the least distance that shows a rectangle of the content (as much of it as fits).
    void scrollRectToVisible(const QRect &rect, bool animated = false);

    void setPagingEnabled(bool on) { m_paging = on; }
    bool isPagingEnabled() const { return m_paging; }
    void setScrollEnabled(bool on) { m_scrollEnabled = on; }
    bool isScrollEnabled() const { return m_scrollEnabled; }
    void setBounces(bool on) { m_bounces = on; }
    void setShowsIndicators(bool on);

    // Scrolls the least needed (no paging) so the descendant is in view; keyboard focus calls it.
    void ensureWidgetVisible(const QWidget *descendant);

    // Horizontal pages when the content is wider than the view, else vertical pages. The last page
    // of content that is not a whole number of pages long rests at the end of the content.
    int currentPage() const;
    int pageCount() const;
    void scrollToPage(int page, bool animated = true);

signals:
    void didScroll(const QPoint &offset);
    // The view came to rest after a drag, wheel or an animated move; page as currentPage().
    void didEndDecelerating(int page);

protected:
    // Sets the content size and moves the offset by shift in one step, for content above what is
    // shown that changed height: what the user sees stays put, and a drag or glide in progress goes
    // on from the moved place. An offset within range stays within it; an overscroll is kept.
    void resizeContentShifting(const QSize &size, const QPoint &shift);

    void resizeEvent(QResizeEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

    bool dragCanBegin(const QPoint &pressPos, const QPoint &delta) override;
    void dragBegan(const QPoint &pressPos) override;
    void dragMoved(const QPoint &delta) override;
    void dragEnded(const QPoint &delta, const QPointF &velocity) override;
    QWidget *dragWidget() override { return this; }

private:
    bool horizontalScrollable() const;
    bool verticalScrollable() const;
    bool pagesHorizontally() const;
    // Where a page rests, and the page resting nearest to an offset along the paging axis.
    int pageOffset(int page) const;
    int pageNearest(int offset) const;
    QPoint clamp(const QPoint &p) const;
    void applyOffset(const QPoint &p);
    void animateTo(const QPoint &target, int ms);

    QWidget *m_content = nullptr;
    QSize m_contentSize;
    QPoint m_offset;
    QPoint m_dragStart;
    bool m_paging = false;
    bool m_scrollEnabled = true;
    bool m_bounces = true;
    bool m_indicators = false;
    bool m_moving = false;
    QVariantAnimation *m_anim = nullptr;
};
