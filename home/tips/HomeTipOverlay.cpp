#include "home/tips/HomeTipOverlay.h"

#include "platform/ui/Button.h"
#include "platform/ui/Fonts.h"

#include <QPainter>
#include <QPainterPath>

HomeTipOverlay::HomeTipOverlay(const QRect &frame, const QRectF &spotlight, const QString &text,
                               const QString &buttonTitle, QWidget *parent)
    : QWidget(parent), m_spot(spotlight), m_text(text)
{
    setGeometry(frame);
    m_button = new Button(this);
    m_button->setTitle(buttonTitle);
    m_button->setFont(Fonts::medium(15));
    m_button->setTitleColor(QColor(0x27, 0xCE, 0x99));
    m_button->setBackgroundColor(Qt::white);
    m_button->setCornerRadius(20);
    const int y = int(m_spot.bottom()) + 120 < frame.height() - 60 ? int(m_spot.bottom()) + 110 : int(m_spot.top()) - 60;
    m_button->setGeometry((frame.width() - 140) / 2, y, 140, 40);
    connect(m_button, &QAbstractButton::clicked, this, &HomeTipOverlay::buttonClick);
}

void HomeTipOverlay::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath dim;
    dim.addRect(rect());
    QPainterPath hole;
    hole.addRoundedRect(m_spot, 16, 16);
    p.fillPath(dim.subtracted(hole), QColor(0, 0, 0, 160));
    p.setPen(QPen(QColor(255, 255, 255, 200), 2, Qt::DashLine));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(m_spot.adjusted(-3, -3, 3, 3), 18, 18);

    p.setPen(Qt::white);
    p.setFont(Fonts::medium(16));
    const QRectF textRect(30, m_spot.bottom() + 24, width() - 60, 70);
    const bool below = m_button->y() > m_spot.bottom();
    p.drawText(below ? textRect : QRectF(30, m_spot.top() - 140, width() - 60, 70), Qt::AlignCenter | Qt::TextWordWrap,
               m_text);
}
