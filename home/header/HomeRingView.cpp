/*
 * Paints a progress ring with a knob at the arc's end and picture marks around it. Two animations
 * feed the painting: one writes m_strokeEnd, which scales the angle of both the arc and the knob,
 * the other writes m_markFraction, which scales the marks' positions. Pictures arrive later
 * through ImageLoader into m_markImages, and paintEvent has them fitted to the current pixel ratio
 * through fitted().
 */
#include "home/header/HomeRingView.h"

#include "home/RingGeometry.h"
#include "platform/ui/Animation.h"
#include "platform/ui/ImageLoader.h"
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
    // Qt counts arc angles counter-clockwise, so 90 is the top and the negative sweep runs
    // clockwise: an end angle pi/2 past the start gives a sweep of 90 degrees, from 12 to 3
    // o'clock.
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
    connect(m_markMotion, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        m_markFraction = v.toDouble();
        update();
    });
    setProgress(RingGeometry::minimumProgress);
}

HomeRingView::~HomeRingView() = default;

void HomeRingView::setProgress(double progress)
{
    m_progress = RingGeometry::clampProgress(progress);
    // A run still going is stopped first, or its next value would overwrite the m_strokeEnd set
    // below.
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
    // The same interpolation as in paintEvent; the two must match for the knob to sit on the tip
    // of the arc.
    const double end = RingGeometry::endAngle(m_progress);
    return RingGeometry::pointAtAngle(RingGeometry::startAngle + (end - RingGeometry::startAngle) * m_strokeEnd);
}

void HomeRingView::setMarks(const QList<Mark> &marks)
{
    clearMarks();
    // One mark per point it is drawn at (marks sit on whole points): a later mark on the same point
    // covers an earlier one.
    QHash<QPoint, qsizetype> bySpot;
    for (const Mark &mark : marks) {
        // Compared at the final place (fraction 1), so the outcome does not depend on how far the
        // motion has come.
        const QPoint spot = markTopLeft(mark.position, 1.0);
        const auto found = bySpot.constFind(spot);
        if (found != bySpot.cend()) {
            // The later mark takes over the earlier one's slot: marks at spots A, B, A leave two,
            // the third and then the second.
            m_marks[*found] = mark;
            continue;
        }
        bySpot.insert(spot, m_marks.size());
        m_marks.append(mark);
    }
    for (const Mark &mark : std::as_const(m_marks)) {
        if (m_markImages.contains(mark.icon))
            continue;
        // The null entry goes in before the load starts, so another mark with this icon, or a
        // later setMarks(), does not request it again. It stays after a failure too, and the
        // placeholder is then drawn.
        m_markImages.insert(mark.icon, QImage());
        const QUrl icon = mark.icon;
        ImageLoader::shared().load(icon, this, [this, icon](const QImage &image) {
            if (image.isNull())
                return;
            m_markImages.insert(icon, image);
            m_fitted.clear();
            update();
        });
    }
    m_markMotion->stop();
    if (Animation::enabled()) {
        m_markFraction = 0.0;
        m_markMotion->start();
    } else {
        m_markFraction = 1.0;
    }
    update();
}

// Only the marks go. Their pictures stay in m_markImages, so building marks with the same icons
// again needs no new load.
void HomeRingView::clearMarks()
{
    m_markMotion->stop();
    m_marks.clear();
    update();
}

QPoint HomeRingView::markTopLeft(double position, double fraction)
{
    // The position is clamped first and scaled afterwards: a clamped 0.5 stands at 0.25 when the
    // fraction is 0.5. Rounding to whole points is what lets setMarks() find marks on the same
    // spot.
    const double at = RingGeometry::clampProgress(position) * fraction;
    return topLeftFor(RingGeometry::pointAtAngle(RingGeometry::endAngle(at))).toPoint();
}

// The reference points into m_fitted and holds only until that hash changes, so the caller has to
// draw it before asking for the next picture.
const QImage &HomeRingView::fitted(const QUrl &icon, qreal ratio)
{
    // Icons without a loaded picture share one key, and so one placeholder square.
    const QImage loaded = m_markImages.value(icon);
    const QString key = loaded.isNull() ? QString() : icon.toString();
    auto found = m_fitted.find(key);
    if (found != m_fitted.end())
        return *found;
    const int side = int(RingGeometry::knobSize);
    const QSize pixels = QSize(side, side) * ratio;
    QImage square(pixels, QImage::Format_ARGB32_Premultiplied);
    square.fill(Qt::transparent);
    const QImage picture =
        loaded.isNull() ? Images::pixmap(QStringLiteral("home_stage_placeholder"), QSize(side, side), ratio).toImage()
                        : loaded;
    if (!picture.isNull()) {
        // In pixels: the square gets its ratio only once filled.
        const QImage scaled = picture.scaled(pixels, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        // Centred, with transparent margins: in a 72 x 72 square a 100 x 50 picture becomes 72 x
        // 36 and starts 18 pixels down.
        const QRect target((pixels.width() - scaled.width()) / 2, (pixels.height() - scaled.height()) / 2,
                           scaled.width(), scaled.height());
        QPainter p(&square);
        p.drawImage(target, scaled, scaled.rect());
    }
    square.setDevicePixelRatio(ratio);
    return *m_fitted.insert(key, square);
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

    // The marks, over the knob, each picture fitted into its 24 x 24 square once per picture and
    // pixel ratio, then copied at whole points.
    if (m_fittedRatio != ratio) {
        // Squares are kept for one ratio at a time; painting at another ratio makes them all anew.
        m_fitted.clear();
        m_fittedRatio = ratio;
    }
    for (const Mark &mark : std::as_const(m_marks)) {
        const QImage &image = fitted(mark.icon, ratio);
        if (!image.isNull())
            p.drawImage(markTopLeft(mark.position, m_markFraction), image);
    }
}
