#include "record/weight/WeightMarkerView.h"

#include "platform/ui/Fonts.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>

WeightMarkerView::WeightMarkerView(QWidget *parent) : QWidget(parent)
{
    m_label = new QLabel(this);
    m_label->setTextFormat(Qt::PlainText);
    m_label->setAlignment(Qt::AlignCenter);
    m_label->setFont(Fonts::medium(13));
    m_label->setStyleSheet(QStringLiteral("color:#FFFFFF;background:transparent;"));
}

void WeightMarkerView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    const QRectF bubble(0, 0, width(), kBubbleHeight);
    path.addRoundedRect(bubble, kBubbleHeight / 2.0, kBubbleHeight / 2.0);
    const qreal cx = width() / 2.0;
    QPainterPath pointer;
    pointer.moveTo(cx - 6, kBubbleHeight - 1);
    pointer.lineTo(cx + 6, kBubbleHeight - 1);
    pointer.lineTo(cx, kBubbleHeight + kPointerHeight);
    pointer.closeSubpath();
    p.fillPath(path.united(pointer), QColor(0x27, 0xCE, 0x99));
}

void WeightMarkerView::resizeEvent(QResizeEvent *)
{
    m_label->setGeometry(0, 0, width(), kBubbleHeight);
}
