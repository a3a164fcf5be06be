#include "home/header/HomeRingView.h"

#include "home/RingGeometry.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Images.h"
#include "platform/ui/Theme.h"

#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>
#include <numbers>

namespace {
constexpr int kMotionMs = 2000;
const QColor kTrack(0xE4, 0xE4, 0xE4);
const QColor kProgress = Theme::color(Theme::Colour::Brand);

QPointF topLeftFor(const QPointF &center)
{
    return center - QPointF(RingGeometry::knobSize / 2, RingGeometry::knobSize / 2);
}

// The arc of a progress in Qt's angles (degrees, counter-clockwise from 3 o'clock).
QPainterPath arcPath(double endAngle)
{
    const QRectF rect = RingGeometry::circleRect();
    const double sweep = (endAngle - RingGeometry::startAngle) * 180.0 / std::numbers::pi;
    QPainterPath path;
    path.arcMoveTo(rect, 90.0);
    path.arcTo(rect, 90.0, -sweep);
    return path;
}
} // namespace

HomeRingView::HomeRingView(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TranslucentBackground);
    m_stroke = new QVariantAnimation(this);
    m_stroke->setDuration(kMotionMs);
    m_stroke->setStartValue(0.0);
    m_stroke->setEndValue(1.0);
    connect(m_stroke, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        m_strokeEnd = v.toDouble();
        update();
    });
    m_markMotion = new QVariantAnimation(this);
    m_markMotion->setDuration(kMotionMs);
    m_markMotion->setStartValue(0.0);
    m_markMotion->setEndValue(1.0);
    connect(m_markMotion, &QVariantAnimation::valueChanged, this,
            [this](const QVariant &v) { placeMarks(v.toDouble()); });
    setProgress(RingGeometry::minimumProgress);
}

HomeRingView::~HomeRingView() = default;

void HomeRingView::setProgress(double progress)
{
    m_progress = RingGeometry::clampProgress(progress);
    m_stroke->stop();
    if (Animation::enabled()) {
        m_strokeEnd = 0.0;
        m_stroke->start();
    } else {
        m_strokeEnd = 1.0;
    }
    update();
}

QPointF HomeRingView::knobCenter() const
{
    const double end = RingGeometry::endAngle(m_progress);
    return RingGeometry::pointAtAngle(RingGeometry::startAngle + (end - RingGeometry::startAngle) * m_strokeEnd);
}

void HomeRingView::setMarks(const QList<QWidget *> &marks, const QList<double> &positions)
{
    clearMarks();
    for (QWidget *mark : marks) {
        mark->setParent(this);
        mark->resize(int(RingGeometry::knobSize), int(RingGeometry::knobSize));
        mark->show();
        m_marks.append(mark);
    }
    m_markPositions = positions;
    m_markMotion->stop();
    if (Animation::enabled()) {
        placeMarks(0.0);
        m_markMotion->start();
    } else {
        placeMarks(1.0);
    }
}

void HomeRingView::clearMarks()
{
    m_markMotion->stop();
    for (const QPointer<QWidget> &mark : std::as_const(m_marks)) {
        if (mark) {
            mark->hide();
            mark->deleteLater();
        }
    }
    m_marks.clear();
    m_markPositions.clear();
}

void HomeRingView::placeMarks(double fraction)
{
    for (qsizetype i = 0; i < m_marks.size(); ++i) {
        if (!m_marks.at(i))
            continue;
        const double position = RingGeometry::clampProgress(m_markPositions.value(i)) * fraction;
        const double angle = RingGeometry::endAngle(position);
        m_marks.at(i)->move(topLeftFor(RingGeometry::pointAtAngle(angle)).toPoint());
    }
}

void HomeRingView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPen pen(kTrack, RingGeometry::lineWidth, Qt::SolidLine, Qt::RoundCap);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(RingGeometry::circleRect());

    const double end = RingGeometry::endAngle(m_progress);
    const double shownEnd = RingGeometry::startAngle + (end - RingGeometry::startAngle) * m_strokeEnd;
    pen.setColor(kProgress);
    p.setPen(pen);
    if (shownEnd - RingGeometry::startAngle < 1e-6) {
        // A zero-length arc still shows its round cap as a dot.
        p.drawPoint(RingGeometry::pointAtAngle(RingGeometry::startAngle));
    } else {
        p.drawPath(arcPath(shownEnd));
    }

    // The ratio of what is painted on (a 3x grab as well as the screen), not the widget's own.
    const qreal ratio = p.device()->devicePixelRatioF();
    if (m_knob.isNull() || m_knobRatio != ratio) {
        m_knob = Images::pixmap(QStringLiteral("home_green"), QSize(24, 24), ratio);
        m_knobRatio = ratio;
    }
    const QPointF knob = topLeftFor(knobCenter());
    if (!m_knob.isNull())
        p.drawPixmap(knob, m_knob);
}
