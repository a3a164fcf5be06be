/*
 * Draws a row of page dots as child widgets, with a bar that slides over them. The dots and the
 * bar share one background widget, which is kept centred in the control, so their positions are
 * relative to it. The page index is the state behind the bar: setters and taps change it first,
 * then moveBar() works out the target from it through barRect(). Changing the count or the dot
 * colour builds all dots anew.
 */
#include "kept/core/ui/BannerPageControl.h"

#include "core/ui/ViewExtensions.h"
#include "platform/ui/Animation.h"

#include <QMouseEvent>
#include <QPropertyAnimation>

#include <cmath>

namespace {

void fill(QWidget *w, const QColor &color)
{
    w->setProperty("nv_background", color);
    ViewExt::rounded(w, 2);
}

constexpr int animMs = 1000;

} // namespace

BannerPageControl::BannerPageControl(QWidget *parent) : QAbstractButton(parent)
{
    setAccessibleName(QStringLiteral("页码"));
    m_dotBgView = new QWidget(this);
    m_dotBgView->resize(10, 10);
    m_selectView = new QWidget(m_dotBgView);
    fill(m_selectView, m_selectColor);
    m_selectView->setGeometry(-1, 3, 12, 4);
    centreBackground();
}

void BannerPageControl::centreBackground()
{
    m_dotBgView->move((width() - m_dotBgView->width()) / 2, (height() - m_dotBgView->height()) / 2);
}

// A count of zero or less is ignored and the old dots stay. The count is stored as given, while
// rebuildDots() makes at most 1000 dots, and it is the dots that limit the page.
void BannerPageControl::setPageCount(qint64 count)
{
    if (count <= 0)
        return;
    rebuildDots(count);
    m_pageCount = count;
}

// Needs a count of at least 1, or the bounds of the current page below would be reversed.
// selectAction is not called, even when the page changes here.
void BannerPageControl::rebuildDots(qint64 count)
{
    qDeleteAll(m_dots);
    m_dots.clear();
    const int n = int(qMin<qint64>(count, 1000));
    m_dotBgView->resize(n * 13 - 1, 10);
    centreBackground();
    const int w = m_dotBgView->width();
    for (int i = 0; i < n; ++i) {
        auto *dot = new QWidget(m_dotBgView);
        fill(dot, m_normalColor);
        if (n == 1) {
            dot->setGeometry((w - 4) / 2, 3, 4, 4);
        } else {
            // The dots are spread over the full width. Three dots give a width of 3 * 13 - 1 = 38
            // and a gap of (38 - 24) / 2 = 7, so they start at 0, 15 and 30.
            const double gap = double(w - 8 * n) / (n - 1);
            dot->setGeometry(int(std::lround(i * (8 + gap))), 3, 8, 4);
        }
        // A child added to a parent that is already visible stays hidden until shown.
        dot->show();
        m_dots << dot;
    }
    // A smaller count keeps the current page on a dot.
    m_currentPage = qBound<qint64>(0, m_currentPage, qint64(n) - 1);
    // New dots are stacked above older siblings and would cover the bar.
    m_selectView->raise();
    // A move still under way would carry the bar to where the old dots were.
    for (QPropertyAnimation *move : m_selectView->findChildren<QPropertyAnimation *>(Qt::FindDirectChildrenOnly))
        move->stop();
    m_selectView->setGeometry(barRect(m_currentPage, 5));
}

// Centres the 12 wide bar on the page's dot: a dot at x 15, 8 wide, gives 15 + 4 - 6 = 13.
QRect BannerPageControl::barRect(qint64 page, int height) const
{
    const int y = (10 - height) / 2;
    if (m_dots.isEmpty())
        return QRect(-1, y, 12, height);
    const QWidget *dot = m_dots.at(int(qBound<qint64>(0, page, qint64(m_dots.size()) - 1)));
    return QRect(dot->x() + dot->width() / 2 - 6, y, 12, height);
}

void BannerPageControl::moveBar(int height, bool animated)
{
    const QRect target = barRect(m_currentPage, height);
    if (animated)
        Animation::frame(m_selectView, target, animMs);
    else
        m_selectView->setGeometry(target);
}

void BannerPageControl::setCurrentPage(qint64 index)
{
    const qint64 last = m_dots.isEmpty() ? 0 : qint64(m_dots.size()) - 1;
    m_currentPage = qBound<qint64>(0, index, last);
    moveBar(4, true);
}

void BannerPageControl::setNormalColor(const QColor &color)
{
    m_normalColor = color;
    if (!m_dots.isEmpty())
        rebuildDots(m_dots.size());
}

void BannerPageControl::setSelectColor(const QColor &color)
{
    m_selectColor = color;
    fill(m_selectView, color);
}

// The bar's left edge is the divide, so a tap on the bar itself goes forward. At the first or last
// page the index stays put, yet selectAction is still called with it.
void BannerPageControl::tapView(const QPoint &pos)
{
    if (m_dots.isEmpty())
        return;
    const int barLeft = m_dotBgView->x() + m_selectView->x();
    if (pos.x() > barLeft) {
        if (m_currentPage < qint64(m_dots.size()) - 1)
            ++m_currentPage;
    } else if (m_currentPage > 0) {
        --m_currentPage;
    }
    moveBar(5, true);
    if (selectAction)
        selectAction(m_currentPage);
}

void BannerPageControl::paintEvent(QPaintEvent *) {}

void BannerPageControl::resizeEvent(QResizeEvent *event)
{
    QAbstractButton::resizeEvent(event);
    centreBackground();
}

void BannerPageControl::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        tapView(event->position().toPoint());
    QAbstractButton::mouseReleaseEvent(event);
}
