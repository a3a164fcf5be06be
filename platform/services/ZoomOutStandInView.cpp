/*
 * Paints a small rounded sample ad with a close button in its corner. Tapping the body and
 * pressing the button lead to separate signals; the view neither hides nor deletes itself, so
 * whoever listens has to do that.
 */
#include "platform/services/ZoomOutStandInView.h"

#include "platform/ui/Theme.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

ZoomOutStandInView::ZoomOutStandInView(QWidget *parent) : QWidget(parent), m_close(new QPushButton(this))
{
    setAccessibleName(QStringLiteral("广告小窗"));
    m_close->setText(QStringLiteral("×"));
    m_close->setAccessibleName(QStringLiteral("关闭广告小窗"));
    m_close->setStyleSheet(QStringLiteral("QPushButton { color: white; background: rgba(0,0,0,120); border: none;"
                                          " border-radius: 10px; font-size: 14px; }"));
    connect(m_close, &QPushButton::clicked, this, &ZoomOutStandInView::closeRequested);
}

void ZoomOutStandInView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Keeps the 20-pixel button 4 from the top and right edges; at width 100 it starts at x = 76.
    m_close->setGeometry(width() - 24, 4, 20, 20);
}

void ZoomOutStandInView::mouseReleaseEvent(QMouseEvent *event)
{
    // Only a release inside the view counts as a tap.
    if (rect().contains(event->position().toPoint()))
        emit clicked();
}

void ZoomOutStandInView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(Theme::color(Theme::Colour::Brand));
    p.drawRoundedRect(rect(), 8, 8);
    p.setPen(Qt::white);
    QFont f = font();
    f.setPixelSize(13);
    p.setFont(f);
    p.drawText(rect(), Qt::AlignCenter, QStringLiteral("示例广告"));
}
