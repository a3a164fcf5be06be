#pragma once

#include <QList>
#include <QScrollArea>

class QTimer;

// A vertical scroll area that, with paging on, comes to rest only on a page: multiples of its
// height, and the end of the content.
class PagingScrollArea final : public QScrollArea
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

    int contentOffset() const;
    // Moves to the page nearest to where the content is now.
    void snapToPage(bool animated = true);

protected:
    void wheelEvent(QWheelEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QTimer *m_settle = nullptr;
    bool m_paging = false;
    int m_contentHeight = 0;
};
