#include "platform/ui/TabBar.h"
#include "platform/ui/FocusFrame.h"

#include "platform/ui/Fonts.h"
#include "platform/ui/Images.h"
#include "platform/ui/ScreenMetrics.h"

#include <QPainter>

TabBarButton::TabBarButton(QWidget *parent) : QAbstractButton(parent), m_font(Fonts::system(10))
{
    setCheckable(true);
    setAutoExclusive(false);
    setFocusPolicy(Qt::TabFocus);
}

void TabBarButton::setItem(const TabBarItem &item)
{
    m_item = item;
    setText(item.title);
    setAccessibleName(item.title);
    update();
}

void TabBarButton::setColors(const QColor &normal, const QColor &selected)
{
    m_normal = normal;
    m_selected = selected;
    update();
}

void TabBarButton::setTitleFont(const QFont &font)
{
    m_font = font;
    update();
}

QSize TabBarButton::sizeHint() const
{
    return QSize(60, ScreenMetrics::tabBarHeight());
}

void TabBarButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const bool on = isChecked();
    const int barH = ScreenMetrics::tabBarHeight();
    const QString imageName = on && !m_item.selectedImage.isEmpty() ? m_item.selectedImage : m_item.image;
    const QSize iconSize(26, 26);
    if (!imageName.isEmpty()) {
        const QPixmap pm = Images::pixmap(imageName, iconSize, devicePixelRatioF());
        if (!pm.isNull())
            p.drawPixmap(QPoint((width() - iconSize.width()) / 2, 5), pm);
    }
    p.setFont(m_font);
    p.setPen(on ? m_selected : m_normal);
    const QRect titleRect(0, barH - 17, width(), 14);
    p.drawText(titleRect, Qt::AlignHCenter | Qt::AlignVCenter, m_item.title);
    if (FocusFrame::shows(this)) {
        p.setPen(QPen(QColor(0x27, 0xCE, 0x99, 120), 1, Qt::DotLine));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(rect()).adjusted(2, 2, -2, -2), 6, 6);
    }
}

TabBar::TabBar(QWidget *parent) : QWidget(parent), m_font(Fonts::system(10))
{
    setAttribute(Qt::WA_TranslucentBackground);
}

void TabBar::setItems(const QList<TabBarItem> &items)
{
    qDeleteAll(m_buttons);
    m_buttons.clear();
    for (int i = 0; i < items.size(); ++i) {
        auto *b = new TabBarButton(this);
        b->setItem(items.at(i));
        b->setColors(m_normal, m_selectedColor);
        b->setTitleFont(m_font);
        b->setChecked(i == m_selected);
        connect(b, &QAbstractButton::clicked, this, [this, i]() {
            // The selection follows the controller, not the click.
            if (TabBarButton *own = button(i))
                own->setChecked(i == m_selected);
            emit itemTapped(i);
        });
        b->show();
        m_buttons << b;
    }
    layoutButtons();
}

TabBarButton *TabBar::button(int index) const
{
    return index >= 0 && index < m_buttons.size() ? m_buttons.at(index) : nullptr;
}

void TabBar::setSelectedIndex(int index)
{
    m_selected = index;
    for (int i = 0; i < m_buttons.size(); ++i)
        m_buttons.at(i)->setChecked(i == index);
}

void TabBar::setTitleColors(const QColor &normal, const QColor &selected)
{
    m_normal = normal;
    m_selectedColor = selected;
    for (TabBarButton *b : std::as_const(m_buttons))
        b->setColors(normal, selected);
}

void TabBar::setTitleFont(const QFont &font)
{
    m_font = font;
    for (TabBarButton *b : std::as_const(m_buttons))
        b->setTitleFont(font);
}

void TabBar::setBarColor(const QColor &color)
{
    m_barColor = color;
    update();
}

void TabBar::setTopLineColor(const QColor &color)
{
    m_lineColor = color;
    update();
}

void TabBar::setProtrusion(int points)
{
    m_protrusion = qMax(0, points);
    updateInputRegion();
    layoutButtons();
    update();
}

QRect TabBar::barRect() const
{
    return QRect(0, m_protrusion, width(), qMax(0, height() - m_protrusion));
}

QRegion TabBar::inputRegion() const
{
    return QRegion(barRect());
}

void TabBar::updateInputRegion()
{
    if (m_protrusion > 0)
        setMask(inputRegion());
    else
        clearMask();
}

void TabBar::layoutButtons()
{
    const QRect bar = barRect();
    const int n = int(m_buttons.size());
    if (n == 0)
        return;
    const double w = double(bar.width()) / n;
    for (int i = 0; i < n; ++i) {
        const int x0 = int(i * w);
        const int x1 = int((i + 1) * w);
        m_buttons.at(i)->setGeometry(x0, bar.y(), x1 - x0, ScreenMetrics::tabBarHeight());
    }
}

void TabBar::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QRect bar = barRect();
    p.fillRect(bar, m_barColor);
    if (m_lineColor.alpha() > 0) {
        p.setPen(Qt::NoPen);
        p.setBrush(m_lineColor);
        p.setRenderHint(QPainter::Antialiasing);
        p.drawRect(QRectF(0, bar.y(), width(), 0.5));
    }
}

void TabBar::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    updateInputRegion();
    layoutButtons();
}
