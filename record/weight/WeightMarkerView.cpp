/*
 * Paints bubble and pointer as one filled shape, with a child label for the text.
 */
#include "record/weight/WeightMarkerView.h"

#include "platform/ui/Fonts.h"
#include "platform/ui/PlainLabel.h"
#include "platform/ui/Theme.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>

WeightMarkerView::WeightMarkerView(QWidget *parent) : QWidget(parent)
{
    m_label = PlainLabel::make(this, Fonts::medium(13), Theme::color(Theme::Colour::White), {}, Qt::AlignCenter);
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
    // The base sits one pixel inside the bubble so the shapes merge without a seam. The tip
    // reaches 26 + 6 = 32, the height the view needs to show it whole.
    pointer.moveTo(cx - 6, kBubbleHeight - 1);
    pointer.lineTo(cx + 6, kBubbleHeight - 1);
    pointer.lineTo(cx, kBubbleHeight + kPointerHeight);
    pointer.closeSubpath();
    p.fillPath(path.united(pointer), Theme::color(Theme::Colour::Brand));
}

void WeightMarkerView::resizeEvent(QResizeEvent *)
{
    // Limited to the bubble, so the text isn't centred over the pointer as well.
    m_label->setGeometry(0, 0, width(), kBubbleHeight);
}
