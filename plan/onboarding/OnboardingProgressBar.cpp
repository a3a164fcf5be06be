/*
 * Draws a pill-shaped track and over it a bar whose width follows the stored fraction, which
 * setProgress also puts into the accessible description as a percentage.
 */
#include "plan/onboarding/OnboardingProgressBar.h"

#include <QAccessible>
#include <QPainter>

#include <algorithm>
#include <cmath>

OnboardingProgressBar::OnboardingProgressBar(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void OnboardingProgressBar::setProgress(double progress)
{
    // std::clamp would let NaN through, so non-finite values are caught first; infinity therefore
    // gives 0, not full.
    m_progress = std::isfinite(progress) ? std::clamp(progress, 0.0, 1.0) : 0.0;
    setAccessibleDescription(QStringLiteral("%1%").arg(qRound(m_progress * 100)));
    update();
}

void OnboardingProgressBar::setTrackColor(const QColor &color)
{
    m_track = color;
    update();
}

void OnboardingProgressBar::setBarColor(const QColor &color)
{
    m_bar = color;
    update();
}

void OnboardingProgressBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const qreal radius = height() / 2.0;
    painter.setBrush(m_track);
    painter.drawRoundedRect(rect(), radius, radius);
    if (m_progress <= 0.0)
        return;
    // The bar is never narrower than it is high, which keeps its ends round: in a 300 x 10 widget
    // a progress of 0.01 would be 3 wide and is drawn 10 wide.
    const qreal w = std::max(qreal(height()), width() * m_progress);
    painter.setBrush(m_bar);
    painter.drawRoundedRect(QRectF(0, 0, w, height()), radius, radius);
}
