/*
 * Paints a full-page sample ad and runs a one-second timer that counts the skip button's title
 * down. The constructor starts the timer, and each timeout goes through tick(), which updates the
 * title and announces the end. The view never closes itself: skipping, tapping and reaching zero
 * are only signals for its owner to act on.
 */
#include "platform/services/SplashAdStandInView.h"

#include "platform/ui/Theme.h"

#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTimer>

// A start value of zero or less becomes 1, since tick() returns early at 0 and would never report
// the end.
SplashAdStandInView::SplashAdStandInView(int countdownSeconds, QWidget *parent)
    : QWidget(parent), m_remaining(qMax(1, countdownSeconds)), m_skip(new QPushButton(this)), m_timer(new QTimer(this))
{
    setAttribute(Qt::WA_StyledBackground, false);
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(QStringLiteral("开屏广告"));
    m_skip->setCursor(Qt::PointingHandCursor);
    m_skip->setStyleSheet(QStringLiteral("QPushButton { color: white; background: rgba(0,0,0,110); border: none;"
                                         " border-radius: 14px; font-size: 13px; padding: 0 10px; }"));
    updateSkipTitle();
    connect(m_skip, &QPushButton::clicked, this, &SplashAdStandInView::skipped);
    m_timer->setInterval(1000);
    connect(m_timer, &QTimer::timeout, this, &SplashAdStandInView::tick);
    m_timer->start();
}

void SplashAdStandInView::tick()
{
    // Calls after the end are ignored, so countdownReachedZero goes out once; a start of 3 shows
    // 3, 2, 1, 0 and signals on the third tick.
    if (m_remaining <= 0)
        return;
    --m_remaining;
    updateSkipTitle();
    if (m_remaining == 0) {
        m_timer->stop();
        emit countdownReachedZero();
    }
}

void SplashAdStandInView::updateSkipTitle()
{
    m_skip->setText(QStringLiteral("跳过 %1").arg(m_remaining));
    m_skip->setAccessibleName(QStringLiteral("跳过广告"));
}

void SplashAdStandInView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Pins the 72-pixel button 16 from the right edge: at width 360 it starts at x = 272.
    m_skip->setGeometry(width() - 16 - 72, 36, 72, 28);
}

void SplashAdStandInView::mouseReleaseEvent(QMouseEvent *event)
{
    // A press dragged off the page and released outside does not count as a tap.
    if (rect().contains(event->position().toPoint()))
        emit clicked();
}

void SplashAdStandInView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, height());
    g.setColorAt(0, Theme::color(Theme::Colour::Brand));
    g.setColorAt(1, QColor(QStringLiteral("#E9FBF4")));
    p.fillRect(rect(), g);

    QFont title = font();
    title.setPixelSize(30);
    title.setBold(true);
    p.setFont(title);
    p.setPen(Qt::white);
    p.drawText(QRect(0, height() / 3 - 30, width(), 44), Qt::AlignCenter, QStringLiteral("健康轻断食"));
    QFont sub = font();
    sub.setPixelSize(16);
    p.setFont(sub);
    p.drawText(QRect(0, height() / 3 + 22, width(), 24), Qt::AlignCenter, QStringLiteral("示例开屏广告"));

    // The "广告" mark every splash carries.
    QFont mark = font();
    mark.setPixelSize(11);
    p.setFont(mark);
    const QRect badge(16, height() - 40, 36, 20);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 90));
    p.drawRoundedRect(badge, 4, 4);
    p.setPen(Qt::white);
    p.drawText(badge, Qt::AlignCenter, QStringLiteral("广告"));
}
