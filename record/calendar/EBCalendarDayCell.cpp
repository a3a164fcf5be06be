/*
 * Draws one calendar day as a button. configWithCalendarModel stores a copy of the model and asks
 * for a repaint, and paintEvent works from that copy alone, so a later change to the caller's
 * model shows only after another call.
 */
#include "record/calendar/EBCalendarDayCell.h"
#include "platform/ui/FocusFrame.h"

#include "core/ui/UIColorHex.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/Theme.h"

#include <QPainter>

EBCalendarDayCell::EBCalendarDayCell(QWidget *parent) : QAbstractButton(parent)
{
    // Reached with the Tab key only: a click does not take the focus.
    setFocusPolicy(Qt::TabFocus);
}

QString EBCalendarDayCell::dayText() const
{
    return m_model.isBlank() ? QString() : QString::number(m_model.day);
}

void EBCalendarDayCell::configWithCalendarModel(const EBCalendarModel &model)
{
    m_model = model;
    setAccessibleName(m_model.isBlank() ? QString() : m_model.date().toString(QStringLiteral("yyyy-MM-dd")));
    // A disabled button emits no clicked signal, so blanks cannot be picked.
    setEnabled(!m_model.isBlank());
    update();
}

void EBCalendarDayCell::paintEvent(QPaintEvent *)
{
    if (m_model.isBlank())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Centred in the cell: one of 53 by 35 has its circle at (14, 5).
    const QRectF circle(width() / 2.0 - 12.5, height() / 2.0 - 12.5, 25, 25);
    QColor fill = Qt::white;
    QColor text = Theme::color(Theme::Colour::TextPrimary);
    QColor border = Qt::white;
    if (m_model.selected)
        border = colorWithHexString(QStringLiteral("11e0a5"));
    // Today's look wins over the picked look.
    if (m_model.today) {
        fill = colorWithHexString(QStringLiteral("11e0a5"));
        text = Qt::white;
        border = Qt::white;
    }
    p.setPen(QPen(border, 1));
    p.setBrush(fill);
    // Half a point inwards keeps the 1-point outline inside the circle.
    p.drawEllipse(circle.adjusted(0.5, 0.5, -0.5, -0.5));
    p.setPen(text);
    p.setFont(Fonts::system(13));
    p.drawText(circle, Qt::AlignCenter, dayText());
    if (FocusFrame::shows(this)) {
        p.setPen(QPen(colorWithHexString(QStringLiteral("11e0a5")), 1, Qt::DotLine));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(circle.adjusted(-2.5, -2.5, 2.5, 2.5));
    }
}
