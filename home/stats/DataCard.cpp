/*
 * Paints the rounded background and the dividers of a card with the painter its caller opened.
 */
#include "home/stats/DataCard.h"

#include "platform/ui/Theme.h"

#include <QPainter>
#include <QPainterPath>
#include <QWidget>

namespace DataCard {

void paintBackground(QPainter &painter, const QWidget *card)
{
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(card->rect()), 12, 12);
    painter.fillPath(path, Qt::white);
}

void paintDivider(QPainter &painter, const QWidget *card, double y)
{
    painter.setPen(QPen(Theme::color(Theme::Colour::Divider), 1));
    // A y ending in .5 keeps the 1-wide line on a single pixel row.
    painter.drawLine(QPointF(16, y), QPointF(card->width() - 16, y));
}

} // namespace DataCard
