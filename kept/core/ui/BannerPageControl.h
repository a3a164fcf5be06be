#pragma once
#include "platform/ui/Theme.h"

#include <QAbstractButton>
#include <QColor>
#include <QList>
#include <functional>

// Page dots for a banner carousel, with a wider bar sliding to the current page. A tap right of the
// bar goes one page on, left of it one page back; the page always stays on a dot.
class BannerPageControl final : public QAbstractButton
{
    Q_OBJECT
public:
    explicit BannerPageControl(QWidget *parent = nullptr);

    qint64 pageCount() const { return m_pageCount; }
    void setPageCount(qint64 count);
    qint64 currentPage() const { return m_currentPage; }
    void setCurrentPage(qint64 index);
    std::function<void(qint64 page)> selectAction;
    QColor normalColor() const { return m_normalColor; }
    void setNormalColor(const QColor &color);
    QColor selectColor() const { return m_selectColor; }
    void setSelectColor(const QColor &color);

    QList<QWidget *> dotArray() const { return m_dots; }
    QWidget *selectView() const { return m_selectView; }
    QWidget *dotBgView() const { return m_dotBgView; }

    // The tap action; pos in the control's coordinates.
    void tapView(const QPoint &pos);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void rebuildDots(qint64 count);
    QRect barRect(qint64 page, int height) const;
    void moveBar(int height, bool animated);
    void centreBackground();

    qint64 m_pageCount = 0;
    qint64 m_currentPage = 0;
    QColor m_normalColor{0xDD, 0xDD, 0xDD};
    QColor m_selectColor = Theme::color(Theme::Colour::Brand);
    QList<QWidget *> m_dots;
    QWidget *m_selectView = nullptr;
    QWidget *m_dotBgView = nullptr;
};
