#include "home/tips/HomeTipOverlay.h"

#include "platform/ui/Button.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/ScreenMetrics.h"
#include "platform/ui/Theme.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace {
constexpr double kGap = 16;     // between spotlight, note and button
constexpr double kPointer = 8;  // the note's pointer towards the spotlight
constexpr double kPadding = 14; // inside the note
constexpr double kButtonW = 140;
constexpr double kButtonH = 40;
constexpr double kMaxNoteW = 300;
// The centre button of the tab bar rises this far above the bar, plus a margin.
constexpr double kRaisedButton = 15 + 10;
} // namespace

HomeTipOverlay::HomeTipOverlay(const QRect &frame, const QRectF &spotlight, const QString &text,
                               const QString &buttonTitle, QWidget *parent)
    : Sheet(parent, QColor(0, 0, 0, 160)), m_spot(spotlight), m_text(text)
{
    setGeometry(frame);
    setAccessibleName(text);
    setSpotlight(spotlight, 16);
    m_button = new Button(this);
    m_button->setTitle(buttonTitle);
    m_button->setFont(Fonts::medium(15));
    m_button->setTitleColor(Qt::white);
    m_button->setBackgroundColor(Theme::color(Theme::Colour::Brand));
    m_button->setCornerRadius(kButtonH / 2);
    connect(m_button, &QAbstractButton::clicked, this, &HomeTipOverlay::buttonClick);
    layoutNote(frame);
}

double HomeTipOverlay::clearBottom(const QRect &frame)
{
    return frame.height() - ScreenMetrics::bottomBarHeight() - kRaisedButton;
}

QFont HomeTipOverlay::noteFont() const
{
    return Fonts::medium(15);
}

void HomeTipOverlay::layoutNote(const QRect &frame)
{
    const double top = ScreenMetrics::statusBarHeight() + 8;
    const double bottom = clearBottom(frame);
    const double widest = std::min(kMaxNoteW, frame.width() - 48.0);
    const QRectF textBounds =
        QFontMetricsF(noteFont())
            .boundingRect(QRectF(0, 0, widest - 2 * kPadding, 1000), Qt::AlignCenter | Qt::TextWordWrap, m_text);
    // As wide as the text needs, with some air on both sides.
    const double noteW = std::min(widest, std::ceil(textBounds.width()) + 2 * kPadding + 24);
    const double noteH = std::ceil(textBounds.height()) + 2 * kPadding;
    const double x = (frame.width() - noteW) / 2;

    // The note goes on the side of the spotlight with room for it and, ideally, the button after it.
    const double roomBelow = bottom - m_spot.bottom();
    const double roomAbove = m_spot.top() - top;
    const double noteNeed = kGap + kPointer + noteH;
    const double bothNeed = noteNeed + kGap + kButtonH;
    m_noteBelow = roomBelow >= bothNeed || (roomAbove < bothNeed && roomBelow >= roomAbove);
    if (m_noteBelow)
        m_note = QRectF(x, m_spot.bottom() + kGap + kPointer, noteW, noteH);
    else
        m_note = QRectF(x, m_spot.top() - noteNeed, noteW, noteH);

    // The button follows the note on its side when it fits there, else it sits on the spotlight's
    // other side; it never reaches the tab bar.
    double buttonY = 0;
    if (m_noteBelow) {
        buttonY = m_note.bottom() + kGap;
        if (buttonY + kButtonH > bottom)
            buttonY = m_spot.top() - kGap - kButtonH;
    } else {
        buttonY = m_spot.bottom() + kGap;
        if (buttonY + kButtonH > bottom)
            buttonY = m_note.top() - kGap - kButtonH;
    }
    buttonY = std::clamp(buttonY, top, std::max(top, bottom - kButtonH));
    m_button->setGeometry(int((frame.width() - kButtonW) / 2), int(buttonY), int(kButtonW), int(kButtonH));
}

void HomeTipOverlay::paintEvent(QPaintEvent *event)
{
    Sheet::paintEvent(event); // the backdrop with its spotlight
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(255, 255, 255, 200), 2, Qt::DashLine));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(m_spot.adjusted(-3, -3, 3, 3), 18, 18);

    // The note on a white backing with a pointer towards the spotlight.
    QPainterPath note;
    note.addRoundedRect(m_note, 12, 12);
    const double px = std::clamp(m_spot.center().x(), m_note.left() + 24, m_note.right() - 24);
    QPainterPath pointer;
    if (m_noteBelow) {
        pointer.moveTo(px - kPointer, m_note.top() + 1);
        pointer.lineTo(px, m_note.top() - kPointer);
        pointer.lineTo(px + kPointer, m_note.top() + 1);
    } else {
        pointer.moveTo(px - kPointer, m_note.bottom() - 1);
        pointer.lineTo(px, m_note.bottom() + kPointer);
        pointer.lineTo(px + kPointer, m_note.bottom() - 1);
    }
    pointer.closeSubpath();
    p.setPen(Qt::NoPen);
    p.fillPath(note.united(pointer), Qt::white);

    p.setPen(Theme::color(Theme::Colour::TextPrimary));
    p.setFont(noteFont());
    p.drawText(m_note.adjusted(kPadding, kPadding, -kPadding, -kPadding), Qt::AlignCenter | Qt::TextWordWrap, m_text);
}
