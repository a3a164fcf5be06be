/*
 * Shows the current NavigationItem's title and up to two buttons below the status-bar area.
 * setItem hands the old item's buttons back and listens to the new item's changed signal; each
 * change runs refresh, which adopts the buttons, sets their visibility and ends in layoutItems. A
 * resize goes straight to layoutItems. The bar only borrows the buttons: the item keeps them, and
 * they are parented here while that item is current.
 */
#include "platform/ui/NavigationBar.h"

#include "platform/ui/Fonts.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/PlainLabel.h"
#include "platform/ui/ScreenMetrics.h"
#include "platform/ui/Theme.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPainter>

namespace {

// A button given a fixed size keeps it; others take their size hint.
QSize buttonSize(const QAbstractButton *b)
{
    if (b->minimumSize() == b->maximumSize())
        return b->minimumSize();
    // Capped so that a long caption cannot outgrow the 44-point bar or crowd the title: a hint of
    // 150 x 30 becomes 120 x 30.
    return b->sizeHint().boundedTo(QSize(120, 44));
}

} // namespace

NavigationBar::NavigationBar(QWidget *parent) : QWidget(parent)
{
    m_title = PlainLabel::make(this, Fonts::medium(18), Theme::color(Theme::Colour::TextPrimary), {}, Qt::AlignCenter);
}

void NavigationBar::setItem(NavigationItem *item)
{
    if (m_item == item)
        return;
    if (m_item) {
        disconnect(m_item, nullptr, this, nullptr);
        // The buttons go back under their page, hidden.
        auto *owner = qobject_cast<QWidget *>(m_item->parent());
        for (QAbstractButton *b : {m_item->leftButton(), m_item->rightButton()}) {
            // Only a button still parented here is moved; one that was reparented elsewhere stays
            // where it is.
            if (b && b->parentWidget() == this) {
                b->hide();
                b->setParent(owner);
                // Qt does not show an explicitly hidden child along with its parent, so the button
                // stays out of sight when the page next appears.
                b->hide();
            }
        }
    }
    m_item = item;
    if (m_item)
        connect(m_item, &NavigationItem::changed, this, &NavigationBar::refresh);
    refresh();
}

void NavigationBar::setBarTintColor(const QColor &color)
{
    m_background = color;
    update();
}

void NavigationBar::setTitleColor(const QColor &color)
{
    PlainLabel::setColor(m_title, color);
}

void NavigationBar::setShadowLineVisible(bool visible)
{
    m_shadowLine = visible;
    update();
}

void NavigationBar::refresh()
{
    m_title->setText(m_item ? m_item->title() : QString());
    if (m_item) {
        for (QAbstractButton *b : {m_item->leftButton(), m_item->rightButton()}) {
            if (!b)
                continue;
            // setParent leaves a widget hidden, hence the explicit setVisible and show below.
            if (b->parentWidget() != this)
                b->setParent(this);
        }
        if (QAbstractButton *left = m_item->leftButton())
            left->setVisible(!m_item->hidesBackButton());
        if (QAbstractButton *right = m_item->rightButton())
            right->show();
    }
    layoutItems();
}

void NavigationBar::layoutItems()
{
    const int top = ScreenMetrics::statusBarHeight();
    const int barH = ScreenMetrics::navigationBarHeight();
    int leftEdge = 12;
    int rightEdge = width() - 12;
    if (m_item) {
        if (QAbstractButton *left = m_item->leftButton()) {
            const QSize s = buttonSize(left);
            left->setGeometry(12, top + (barH - s.height()) / 2, s.width(), s.height());
            left->raise();
            leftEdge = left->geometry().right() + 8;
        }
        if (QAbstractButton *right = m_item->rightButton()) {
            const QSize s = buttonSize(right);
            right->setGeometry(width() - 12 - s.width(), top + (barH - s.height()) / 2, s.width(), s.height());
            right->raise();
            rightEdge = right->geometry().left() - 8;
        }
    }
    // Centred on the bar, narrowed symmetrically so it never runs under a button.
    const int inset = qMax(qMax(leftEdge, width() - rightEdge), 60);
    m_title->setGeometry(inset, top, qMax(0, width() - 2 * inset), barH);
}

void NavigationBar::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), m_background);
    if (m_shadowLine) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 28));
        p.drawRect(QRectF(0, height() - 0.5, width(), 0.5));
    }
}

void NavigationBar::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutItems();
}
