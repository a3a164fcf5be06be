/*
 * Fetches a pixmap at the size it will be drawn and at the screen's pixel ratio, then paints it
 * with the stored opacity. The setters only store values and schedule a repaint, so all the sizing
 * happens in paintEvent.
 */
#include "plan/onboarding/OnboardingPicture.h"

#include "platform/ui/Images.h"

#include <QPainter>

OnboardingPicture::OnboardingPicture(QWidget *parent, Mode mode) : QWidget(parent), m_mode(mode)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void OnboardingPicture::setImageName(const QString &name)
{
    if (m_name == name)
        return;
    m_name = name;
    update();
}

void OnboardingPicture::setOpacity(qreal opacity)
{
    m_opacity = opacity;
    update();
}

void OnboardingPicture::setTopInset(int points)
{
    m_topInset = qMax(0, points);
    update();
}

void OnboardingPicture::paintEvent(QPaintEvent *)
{
    const QSize natural = Images::naturalSize(m_name);
    if (natural.isEmpty() || width() <= 0 || height() <= 0)
        return;
    QSize target = natural.scaled(size(), Qt::KeepAspectRatio);
    QPoint origin((width() - target.width()) / 2, (height() - target.height()) / 2);
    if (m_mode == Mode::FillWidth) {
        // The height follows from the width alone: a 375 x 200 picture in a widget 750 wide
        // becomes 750 x 400, and what passes the bottom edge is cut off.
        target = QSize(width(), qRound(natural.height() * double(width()) / natural.width()));
        origin = QPoint(0, m_topInset);
    }
    const QPixmap pixmap = Images::pixmap(m_name, target, devicePixelRatioF());
    QPainter painter(this);
    painter.setOpacity(m_opacity);
    // The band takes the colour of a single pixel near the top left corner, so it blends in only
    // with a picture whose top is evenly coloured.
    if (m_mode == Mode::FillWidth && m_topInset > 0 && !pixmap.isNull())
        painter.fillRect(0, 0, width(), m_topInset, pixmap.toImage().pixelColor(1, 1));
    painter.drawPixmap(origin, pixmap);
}
