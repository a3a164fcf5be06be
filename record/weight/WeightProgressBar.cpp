/*
 * Holds a share from 0 to 1 and paints it as a rounded gradient over a pale track.
 */
#include "record/weight/WeightProgressBar.h"
#include "platform/ui/Theme.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

WeightProgressBar::WeightProgressBar(QWidget *parent) : QWidget(parent) {}

void WeightProgressBar::setProgress(double progress)
{
    // Tested before clamping because clamp lets NaN through; infinity also becomes 0, not 1.
    m_progress = std::isfinite(progress) ? std::clamp(progress, 0.0, 1.0) : 0.0;
    update();
}

void WeightProgressBar::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(rect());
    const qreal radius = r.height() / 2;
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xE9, 0xF8, 0xF3));
    p.drawRoundedRect(r, radius, radius);
    if (m_progress <= 0.0)
        return;
    QRectF fill = r;
    // At least as wide as high, so the ends stay round: on a 300 by 10 bar, 1% would be 3 pixels
    // and is drawn as 10.
    fill.setWidth(std::max(r.height(), r.width() * m_progress));
    QLinearGradient g(fill.topLeft(), fill.topRight());
    g.setColorAt(0, QColor(0x6F, 0xE3, 0xBE));
    g.setColorAt(1, Theme::color(Theme::Colour::Brand));
    p.setBrush(g);
    p.drawRoundedRect(fill, radius, radius);
}
