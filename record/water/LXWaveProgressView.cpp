/*
 * Draws a share as water in a circle, using a surface height and a sideways offset that grows with
 * each frame. setProgress moves the surface and starts the timer; each timeout runs waveAnimation,
 * which rebuilds the two stored paths and asks for a repaint, and paintEvent just draws them. The
 * timer needs both the animating flag and a visible widget, so hiding stops the timer but leaves
 * the flag for the next show.
 */
#include "record/water/LXWaveProgressView.h"

#include "core/ui/UIColorHex.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/PlainLabel.h"
#include "platform/ui/Theme.h"
#include "record/water/RecordWaterLogic.h"

#include <QLabel>
#include <QPainter>
#include <QTimer>

#include <cmath>
#include <numbers>

namespace {
constexpr int kFrameMs = 16; // about one display refresh
constexpr double kBorderWidth = 5;
} // namespace

LXWaveProgressView::LXWaveProgressView(const QRect &frame, QWidget *parent) : QWidget(parent)
{
    // The smaller side is used for both, so the ellipse painted later is a true circle.
    const int side = std::min(frame.width(), frame.height());
    setGeometry(frame.x(), frame.y(), side, side);
    m_firstWaveColor = colorWithHexString(QStringLiteral("#3C91EA"));
    m_secondWaveColor = colorWithHexString(QStringLiteral("#56C4FF"));
    // y grows downwards, so a surface at the full height means empty.
    m_yHeight = side;

    m_timer = new QTimer(this);
    m_timer->setInterval(kFrameMs);
    m_timer->setTimerType(Qt::PreciseTimer);
    connect(m_timer, &QTimer::timeout, this, &LXWaveProgressView::waveAnimation);

    m_progressLabel = PlainLabel::make(this, Fonts::system(60), Theme::color(Theme::Colour::White),
                                       QStringLiteral("0%"), Qt::AlignCenter);
    m_progressLabel->setGeometry(0, (side - 60) / 2, side, 60);
    m_progressLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    setAccessibleName(QStringLiteral("饮水进度"));
}

LXWaveProgressView::~LXWaveProgressView()
{
    // The timer is a child and is deleted later by the base destructor, so it still exists here.
    stopWaveAnimation();
}

void LXWaveProgressView::setProgress(double progress)
{
    m_progress = std::isfinite(progress) ? progress : 0.0;
    m_progressLabel->setText(RecordWaterLogic::percentText(m_progress));
    // At height 200 a share of 0.25 puts the surface at 150. A share above 1 gives a negative
    // height, which lies above the top and fills the circle.
    m_yHeight = (1.0 - m_progress) * height();
    stopWaveAnimation();
    startWaveAnimation();
    update();
}

double LXWaveProgressView::currentAmplitude() const
{
    // The test is for the exact ends: a wave at 0 would show water in an empty circle, and one at
    // 1 would open gaps at the top. A share of 1.2 keeps its waves.
    return (m_progress == 0.0 || m_progress == 1.0) ? 0.0 : m_waveHeight;
}

void LXWaveProgressView::startWaveAnimation()
{
    m_animating = true;
    syncTimer();
}

void LXWaveProgressView::stopWaveAnimation()
{
    m_animating = false;
    if (m_timer)
        m_timer->stop();
}

bool LXWaveProgressView::isTimerRunning() const
{
    return m_timer->isActive();
}

void LXWaveProgressView::syncTimer()
{
    // No frames for a view nobody sees.
    if (m_animating && isVisible())
        m_timer->start();
    else
        m_timer->stop();
}

void LXWaveProgressView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Qt marks the widget visible before sending this event, so syncTimer already sees it as
    // shown.
    syncTimer();
}

void LXWaveProgressView::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    // Stops just the timer; clearing m_animating as well would keep the waves still after the next
    // show.
    m_timer->stop();
}

QPainterPath LXWaveProgressView::wavePath(double width, double height, double yHeight, double amplitude, double phase,
                                          bool cosine)
{
    QPainterPath path;
    if (width <= 0)
        return path;
    const double start = amplitude * std::sin(phase);
    path.moveTo(0, start);
    double y = start;
    for (int x = 0; x <= width; ++x) {
        // One full wave spans the width. At width 200, phase 0 and x = 50 the angle is π/2: the
        // sine puts the surface one amplitude below yHeight and the cosine puts it at yHeight,
        // which keeps the two waves apart.
        const double angle = 2 * std::numbers::pi * x / width + phase;
        y = yHeight + amplitude * (cosine ? std::cos(angle) : std::sin(angle));
        path.lineTo(x, y);
    }
    // The loop stops at the last whole x, so this carries the surface to the right edge when the
    // width is fractional.
    path.lineTo(width, y);
    path.lineTo(width, height);
    path.lineTo(0, height);
    path.lineTo(0, start);
    path.closeSubpath();
    return path;
}

void LXWaveProgressView::waveAnimation()
{
    const double w = width();
    const double h = height();
    // With no width, fmod would turn m_offset into NaN, and it would stay so for later frames.
    if (w <= 0)
        return;
    const double amplitude = currentAmplitude();
    // The speed is in pixels per frame: at speed 1 and width 200 the wave repeats after 200
    // frames, about 3.2 seconds.
    m_offset += m_speed;
    // Keep the phase small over long sessions; the wave repeats every width.
    m_offset = std::fmod(m_offset, w);
    const double phase = 2 * std::numbers::pi * m_offset / w;
    m_firstPath = wavePath(w, h, m_yHeight, amplitude, phase, false);
    m_secondPath = m_isShowSingleWave ? QPainterPath() : wavePath(w, h, m_yHeight, amplitude, phase, true);
    update();
}

void LXWaveProgressView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(rect());
    QPainterPath circle;
    circle.addEllipse(r);
    p.setClipPath(circle);
    p.fillRect(r, colorWithHexString(QStringLiteral("#1C539C")));
    if (m_firstPath.isEmpty() && m_secondPath.isEmpty()) {
        // Before the first frame: a flat surface at the current level.
        p.fillRect(QRectF(0, m_yHeight, r.width(), r.height() - m_yHeight), m_firstWaveColor);
    } else {
        p.fillPath(m_firstPath, m_firstWaveColor);
        // Painted second, so it lies over the first wave, which stays uncovered where its surface
        // is higher.
        if (!m_isShowSingleWave)
            p.fillPath(m_secondPath, m_secondWaveColor);
    }
    p.setClipping(false);
    QPen pen(colorWithHexString(QStringLiteral("2A65B5")), kBorderWidth);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    // The pen is centred on the outline, so the ellipse is pulled in by half its width, 2.5, to
    // keep the whole ring inside the widget.
    p.drawEllipse(r.adjusted(kBorderWidth / 2, kBorderWidth / 2, -kBorderWidth / 2, -kBorderWidth / 2));
}
