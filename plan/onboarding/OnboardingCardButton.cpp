/*
 * Paints a rounded, filled and outlined button whose look comes from stored values: the setters
 * save a value and schedule a repaint, and paintEvent reads them all back. Checked and pressed
 * states are not drawn, so a page that shows a choice has to change the colours itself.
 */
#include "plan/onboarding/OnboardingCardButton.h"
#include "platform/ui/FocusFrame.h"

#include <QPainter>
#include <QPainterPath>

OnboardingCardButton::OnboardingCardButton(QWidget *parent) : QAbstractButton(parent)
{
    setCursor(Qt::PointingHandCursor);
    // The card takes focus by tabbing but not from a click.
    setFocusPolicy(Qt::TabFocus);
}

void OnboardingCardButton::setBorderColor(const QColor &color)
{
    m_border = color;
    update();
}

void OnboardingCardButton::setFillColor(const QColor &color)
{
    m_fill = color;
    update();
}

void OnboardingCardButton::setBorderWidth(qreal width)
{
    m_borderWidth = width;
    update();
}

void OnboardingCardButton::setRadius(qreal radius)
{
    m_radius = radius;
    update();
}

void OnboardingCardButton::addPassive(QWidget *child)
{
    // Does nothing for a child already created inside the card; one that had another parent is
    // hidden by the move.
    child->setParent(this);
    child->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Inside a button a label would draw with the button-text colour and ignore its own text colour.
    child->setForegroundRole(QPalette::WindowText);
}

void OnboardingCardButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // A pen straddles its path, so a border of 4 moves the box in by 2 and the stroke ends at the
    // widget's edge instead of being cut off.
    const qreal inset = m_borderWidth / 2;
    const QRectF box = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
    QPainterPath path;
    path.addRoundedRect(box, m_radius, m_radius);
    painter.fillPath(path, m_fill);
    if (m_border.alpha() > 0 && m_borderWidth > 0) {
        painter.setPen(QPen(m_border, m_borderWidth));
        painter.drawPath(path);
    }
    if (FocusFrame::shows(this)) {
        painter.setPen(QPen(QColor(0x74, 0x9C, 0xFE, 120), 1, Qt::DashLine));
        painter.drawRoundedRect(box.adjusted(2, 2, -2, -2), m_radius, m_radius);
    }
}
