#pragma once

#include <QList>
#include <QScrollArea>

class QTimer;
class QVariantAnimation;

// A vertical scroll area that scrolls by wheel or by dragging its content, as on a phone. With
// paging on it comes to rest only on a page: multiples of its height, and the end of the content.
class PagingScrollArea : public QScrollArea
{
    Q_OBJECT
public:
    explicit PagingScrollArea(QWidget *parent = nullptr);

    void setPagingEnabled(bool enabled) { m_paging = enabled; }
    bool isPagingEnabled() const { return m_paging; }
    // Content height of the widget it scrolls (the width follows the viewport).
    void setContentHeight(int height);

    // Resting offsets for a content and viewport height, in increasing order.
    static QList<int> pageOffsets(int contentHeight, int viewportHeight);
    // The resting offset nearest to an offset.
    static int nearestPage(int offset, int contentHeight, int viewportHeight);

    // Where a drag of `moved` points from a resting offset comes to rest.
    static int pageAfterDrag(int pressOffset, int moved, int contentHeight, int viewportHeight);

    int contentOffset() const;
    // Moves to the page nearest to where the content is now.
    void snapToPage(bool animated = true);

protected:
    void wheelEvent(QWheelEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    // Presses that no child takes (labels, cards) reach these through the viewport.
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void animateTo(int offset);

    QTimer *m_settle = nullptr;
    QVariantAnimation *m_snap = nullptr;
    bool m_paging = false;
    int m_contentHeight = 0;
    bool m_pressed = false;
    bool m_dragging = false;
    QPointF m_pressPos;
    int m_pressOffset = 0;
};
