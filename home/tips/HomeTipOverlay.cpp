#include "home/tips/HomeTipOverlay.h"

#include "platform/ui/Button.h"
#include "platform/ui/Fonts.h"

#include <QPainter>

HomeTipOverlay::HomeTipOverlay(const QRect &frame, const QRectF &spotlight, const QString &text,
                               const QString &buttonTitle, QWidget *parent)
    : Sheet(parent, QColor(0, 0, 0, 160)), m_text(text)
{
    setGeometry(frame);
    setAccessibleName(text);
    setSpotlight(spotlight, 16);
    m_button = new Button(this);
    m_button->setTitle(buttonTitle);
    m_button->setFont(Fonts::medium(15));
    m_button->setTitleColor(QColor(0x27, 0xCE, 0x99));
    m_button->setBackgroundColor(Qt::white);
    m_button->setCornerRadius(20);
    const int y =
        int(spotlight.bottom()) + 120 < frame.height() - 60 ? int(spotlight.bottom()) + 110 : int(spotlight.top()) - 60;
    m_button->setGeometry((frame.width() - 140) / 2, y, 140, 40);
    connect(m_button, &QAbstractButton::clicked, this, &HomeTipOverlay::buttonClick);
}

void HomeTipOverlay::paintEvent(QPaintEvent *event)
{
    Sheet::paintEvent(event); // the backdrop with its spotlight
    const QRectF spot = spotlight();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(255, 255, 255, 200), 2, Qt::DashLine));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(spot.adjusted(-3, -3, 3, 3), 18, 18);

    p.setPen(Qt::white);
    p.setFont(Fonts::medium(16));
    const QRectF textRect(30, spot.bottom() + 24, width() - 60, 70);
    const bool below = m_button->y() > spot.bottom();
    p.drawText(below ? textRect : QRectF(30, spot.top() - 140, width() - 60, 70), Qt::AlignCenter | Qt::TextWordWrap,
               m_text);
}
