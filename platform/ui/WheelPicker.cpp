/*
 * Draws a vertical drum of text rows and turns wheel, key, tap and drag input into one chosen row.
 * Two values carry the state: the chosen index, and a scroll offset in points that painting reads.
 * Taps, keys, wheel notches, finished drags and the row setters all end in settleOn, which updates
 * the index at once and lets the offset follow, animated or not. Dragging moves only the offset,
 * so the index stays put until release.
 */
#include "platform/ui/WheelPicker.h"

#include "platform/ui/Accessibility.h"
#include "platform/ui/Animation.h"
#include "platform/ui/FocusFrame.h"
#include "platform/ui/Fonts.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QPainter>
#include <QVariantAnimation>
#include <QWheelEvent>
#include <cmath>

WheelPicker::WheelPicker(QWidget *parent)
    : QWidget(parent), m_selectedFont(Fonts::medium(24)), m_normalFont(Fonts::medium(20))
{
    DragTarget::installRouter();
    Accessibility::install();
    FocusFrame::install();
    setFocusPolicy(Qt::StrongFocus);
    // Screens name a picker by what it picks; this says what it is until they do.
    setAccessibleName(QStringLiteral("选择数值"));
    m_anim = new QVariantAnimation(this);
    m_anim->setEasingCurve(QEasingCurve::OutCubic);
    connect(m_anim, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) { setOffset(v.toReal()); });
}

void WheelPicker::setRows(const QStringList &rows)
{
    // The index is kept, not the text: with row 8 chosen, a new list of five rows leaves row 4
    // chosen. The running move is stopped first, since its next step would overwrite the offset
    // set here; rowPicked is not emitted.
    m_rows = rows;
    m_anim->stop();
    m_current = rows.isEmpty() ? 0 : qBound(0, m_current, int(rows.size()) - 1);
    m_offset = m_current * m_rowHeight;
    setAccessibleDescription(currentText());
    update();
}

QString WheelPicker::currentText() const
{
    return m_current >= 0 && m_current < m_rows.size() ? m_rows.at(m_current) : QString();
}

void WheelPicker::setCurrentRow(int row, bool animated)
{
    // A row asked for while the list is empty is dropped, not remembered for a later setRows.
    if (m_rows.isEmpty())
        return;
    settleOn(qBound(0, row, int(m_rows.size()) - 1), animated, false);
}

void WheelPicker::pickRow(int row)
{
    if (m_rows.isEmpty())
        return;
    settleOn(qBound(0, row, int(m_rows.size()) - 1), true, true);
}

void WheelPicker::setRowHeight(int points)
{
    // The floor of 10 keeps the divisions by row height valid. The offset is in points, so it must
    // be worked out again for the same row to stay centred.
    m_rowHeight = qMax(10, points);
    m_offset = m_current * m_rowHeight;
    updateGeometry();
    update();
}

void WheelPicker::setSelectedStyle(const QFont &font, const QColor &color)
{
    m_selectedFont = font;
    m_selectedColor = color;
    update();
}

void WheelPicker::setNormalStyle(const QFont &font, const QColor &color)
{
    m_normalFont = font;
    m_normalColor = color;
    update();
}

void WheelPicker::setSelectionLinesColor(const QColor &color)
{
    m_lineColor = color;
    update();
}

void WheelPicker::setSuffix(const QString &suffix)
{
    m_suffix = suffix;
    update();
}

QSize WheelPicker::sizeHint() const
{
    return QSize(100, m_rowHeight * 5);
}

int WheelPicker::rowAtOffset(qreal offset) const
{
    if (m_rows.isEmpty())
        return 0;
    // Rounds to the nearest row: at height 35, offset 52 gives row 1 and 53 gives row 2. Offsets
    // past either end, as in a stretched drag, clamp to the first or last row.
    return qBound(0, int(std::lround(offset / m_rowHeight)), int(m_rows.size()) - 1);
}

void WheelPicker::setOffset(qreal offset)
{
    m_offset = offset;
    update();
}

void WheelPicker::settleOn(int row, bool animated, bool byUser)
{
    const bool changed = m_current != row;
    // Changes before the scroll starts, so further notches or key presses during the animation
    // count from the target row, not from the row passing the centre.
    m_current = row;
    setAccessibleDescription(currentText());
    if (changed && QAccessible::isActive()) {
        QAccessibleValueChangeEvent event(this, row);
        QAccessible::updateAccessibility(&event);
    }
    const qreal target = row * m_rowHeight;
    m_anim->stop();
    // Drop the completion of an interrupted move so it never reports a stale row.
    m_anim->disconnect(this, nullptr);
    // The disconnect above also removed this connection from the constructor; without it the
    // animation would run but the rows would not move.
    connect(m_anim, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) { setOffset(v.toReal()); });
    auto finish = [this, row, byUser]() {
        setOffset(row * m_rowHeight);
        // Emitted even when the chosen row is the same as before, for example after a tap on the
        // centred row.
        if (byUser)
            emit rowPicked(row);
    };
    // qFuzzyCompare is unreliable against zero, which is the offset of row 0, so both sides are
    // raised by 1.
    if (animated && Animation::enabled() && !qFuzzyCompare(m_offset + 1, target + 1)) {
        connect(m_anim, &QVariantAnimation::finished, this, finish, Qt::SingleShotConnection);
        m_anim->setStartValue(m_offset);
        m_anim->setEndValue(target);
        // Two milliseconds per point within limits: at height 35, one row (70) is raised to 120,
        // five rows take 350, and ten rows (700) are cut to 450.
        m_anim->setDuration(qBound(120, int(std::abs(target - m_offset) * 2), 450));
        m_anim->start();
    } else {
        finish();
    }
}

void WheelPicker::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const qreal cy = height() / 2.0;
    if (m_lineColor.alpha() > 0) {
        p.setPen(Qt::NoPen);
        p.setBrush(m_lineColor);
        p.drawRect(QRectF(0, cy - m_rowHeight / 2.0 - 0.5, width(), 0.5));
        p.drawRect(QRectF(0, cy + m_rowHeight / 2.0, width(), 0.5));
    }
    if (FocusFrame::shows(this)) {
        p.setPen(FocusFrame::pen());
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(0.5, cy - m_rowHeight / 2.0, width() - 1, m_rowHeight));
    }
    if (m_rows.isEmpty())
        return;
    // The extra row covers those partly scrolled in at the edges: height 175 with rows of 35 gives
    // 3 + 1, so four rows on each side of the centre.
    const int visibleHalf = int(std::ceil(height() / 2.0 / m_rowHeight)) + 1;
    const int centreRow = rowAtOffset(m_offset);
    // While moving, the highlight follows the row nearest the centre, because m_current is already
    // the target, or during a drag still the old row.
    const int shown = m_dragging || m_anim->state() == QAbstractAnimation::Running ? centreRow : m_current;
    for (int i = centreRow - visibleHalf; i <= centreRow + visibleHalf; ++i) {
        if (i < 0 || i >= m_rows.size())
            continue;
        const qreal y = cy + i * m_rowHeight - m_offset;
        const QRectF rowRect(0, y - m_rowHeight / 2.0, width(), m_rowHeight);
        const qreal distance = std::abs(y - cy) / (height() / 2.0);
        const bool selected = i == shown;
        p.setFont(selected ? m_selectedFont : m_normalFont);
        QColor color = selected ? m_selectedColor : m_normalColor;
        // Rows fade towards the edges like a drum.
        color.setAlphaF(color.alphaF() * qBound(0.25, 1.0 - distance * 0.55, 1.0));
        p.setPen(color);
        QString text = m_rows.at(i);
        p.drawText(rowRect, Qt::AlignCenter, text);
        if (selected && !m_suffix.isEmpty()) {
            const QFontMetricsF fm(m_selectedFont);
            // The row text stays centred by itself; the suffix is hung 4 points to its right and
            // does not shift it.
            const qreal x = width() / 2.0 + fm.horizontalAdvance(text) / 2.0 + 4;
            QFont small = m_normalFont;
            // A pixel size of 20 gives 15. A font set in points reports -1 and so falls to the
            // floor of 10.
            small.setPixelSize(qMax(10, m_normalFont.pixelSize() * 3 / 4));
            p.setFont(small);
            p.drawText(QRectF(x, rowRect.y(), width() - x, rowRect.height()), Qt::AlignVCenter | Qt::AlignLeft,
                       m_suffix);
        }
    }
}

void WheelPicker::wheelEvent(QWheelEvent *event)
{
    if (m_rows.isEmpty()) {
        event->ignore();
        return;
    }
    // Fine-grained devices send parts of a 120-unit notch, so the remainder is carried over: three
    // deltas of 50 make one step and leave 30. Division truncates towards zero, so both directions
    // behave alike.
    m_wheelAccumulator += event->angleDelta().y();
    int steps = m_wheelAccumulator / 120;
    if (steps == 0) {
        event->accept();
        return;
    }
    m_wheelAccumulator -= steps * 120;
    // A positive delta moves to a lower row, hence the subtraction.
    settleOn(qBound(0, m_current - steps, int(m_rows.size()) - 1), true, true);
    event->accept();
}

void WheelPicker::keyPressEvent(QKeyEvent *event)
{
    if (m_rows.isEmpty()) {
        QWidget::keyPressEvent(event);
        return;
    }
    int row = m_current;
    switch (event->key()) {
    case Qt::Key_Up:
        row = m_current - 1;
        break;
    case Qt::Key_Down:
        row = m_current + 1;
        break;
    case Qt::Key_PageUp:
        row = m_current - 5;
        break;
    case Qt::Key_PageDown:
        row = m_current + 5;
        break;
    case Qt::Key_Home:
        row = 0;
        break;
    case Qt::Key_End:
        row = int(m_rows.size()) - 1;
        break;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    // Paging past an end lands on the first or last row.
    settleOn(qBound(0, row, int(m_rows.size()) - 1), true, true);
}

void WheelPicker::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    update();
}

void WheelPicker::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    update();
}

void WheelPicker::mousePressEvent(QMouseEvent *event)
{
    m_pressed = event->button() == Qt::LeftButton;
    event->accept();
}

void WheelPicker::mouseReleaseEvent(QMouseEvent *event)
{
    // dragBegan clears m_pressed, so the release that ends a drag is not also taken as a tap.
    if (!m_pressed || m_dragging || m_rows.isEmpty())
        return;
    m_pressed = false;
    // A tap on a row above or below the band scrolls that row into the band.
    const qreal dy = event->position().y() - height() / 2.0;
    // With offset 70 and height 35, a tap 40 points below the middle gives 110 / 35, which rounds
    // to row 3.
    const int row = rowAtOffset(m_offset + dy);
    settleOn(row, true, true);
}

bool WheelPicker::dragCanBegin(const QPoint &, const QPoint &delta)
{
    // Mostly horizontal movement is refused; an exact diagonal counts as vertical.
    return !m_rows.isEmpty() && std::abs(delta.y()) >= std::abs(delta.x());
}

void WheelPicker::dragBegan(const QPoint &)
{
    // Stopping mid-scroll lets the drag take over from the offset on screen without a jump. The
    // interrupted move never finishes, so its pick is not reported; dragEnded reports the new one.
    m_anim->stop();
    m_dragging = true;
    m_pressed = false;
    m_dragStartOffset = m_offset;
}

void WheelPicker::dragMoved(const QPoint &delta)
{
    const qreal maxOffset = (m_rows.size() - 1) * m_rowHeight;
    // The delta counts from the start of the drag, so the stretch below is computed afresh each
    // time and does not build up. With ten rows of 35 the end is 315, and a raw 345 shows as 325.
    qreal off = m_dragStartOffset - delta.y();
    // Rubber band past the ends.
    if (off < 0)
        off /= 3;
    else if (off > maxOffset)
        off = maxOffset + (off - maxOffset) / 3;
    setOffset(off);
}

void WheelPicker::dragEnded(const QPoint &, const QPointF &velocity)
{
    m_dragging = false;
    // Coast a little with the flick, then snap to a row.
    const qreal projected = m_offset - velocity.y() * 0.15;
    settleOn(rowAtOffset(projected), true, true);
}
