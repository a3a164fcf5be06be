/*
 * Paints a day as a two-coloured pill, with the fasting share on the left and the rest on the
 * right. A new hour count schedules a repaint, an unchanged one does nothing.
 */
#include "plan/detail/HoursBar.h"
#include "platform/ui/Theme.h"

#include <QPainter>
#include <QPainterPath>

HoursBar::HoursBar(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TranslucentBackground);
}

void HoursBar::setFastingHours(int hours)
{
    if (m_fasting == hours)
        return;
    m_fasting = hours;
    update();
}

void HoursBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF bar(0, 0, width(), height());
    QPainterPath clip;
    clip.addRoundedRect(bar, height() / 2.0, height() / 2.0);
    painter.setClipPath(clip);
    // Dividing by 24.0 keeps fractions of a pixel; 16 hours on a 300 px bar split at 200.
    const qreal split = width() * m_fasting / 24.0;
    painter.fillRect(QRectF(0, 0, split, height()), Theme::color(Theme::Colour::Brand));
    painter.fillRect(QRectF(split, 0, width() - split, height()), QColor(QStringLiteral("#FFD66B")));
}
