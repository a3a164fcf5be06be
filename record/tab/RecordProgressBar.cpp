/*
 * Paints a pill-shaped track with the filled share over it, repainting after each setter.
 */
#include "record/tab/RecordProgressBar.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

RecordProgressBar::RecordProgressBar(QWidget *parent) : QWidget(parent) {}

void RecordProgressBar::setTrackColor(const QColor &color)
{
    m_track = color;
    update();
}

void RecordProgressBar::setTintColor(const QColor &color)
{
    m_tint = color;
    update();
}

void RecordProgressBar::setProgress(double progress)
{
    // NaN would pass through the clamp in paintEvent, so it is stopped here; a finite share above
    // 1 is kept as given.
    m_progress = std::isfinite(progress) ? progress : 0.0;
    update();
}

void RecordProgressBar::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    const qreal radius = height() / 2.0;
    p.setBrush(m_track);
    p.drawRoundedRect(rect(), radius, radius);
    const double shown = std::clamp(m_progress, 0.0, 1.0);
    if (shown <= 0)
        return;
    p.setBrush(m_tint);
    // The fill is at least as wide as the bar is high, so both ends stay round: at 200 by 8, a
    // share of 0.01 draws 8 wide, not 2.
    p.drawRoundedRect(QRectF(0, 0, std::max(qreal(height()), width() * shown), height()), radius, radius);
}
