/*
 * Paints a whole plan card by hand, from the white rounded base up to the picture, badge, texts
 * and chip. QAbstractButton supplies the click, pressed and focus behaviour, and the catalogue
 * entry supplies the content. cardHeightForWidth and paintEvent use the same 160 / 335 ratio, so
 * the two must change together or the texts no longer fit under the picture.
 */
#include "plan/list/PlanCardButton.h"
#include "platform/ui/FocusFrame.h"

#include "platform/ui/Fonts.h"
#include "platform/ui/Images.h"
#include "platform/ui/Theme.h"

#include <QPainter>
#include <QPainterPath>

namespace {

// Holds the strip under the picture: the title ends 34 below it and the subtitle 54, which leaves
// 10 free.
constexpr int kTextHeight = 64;

} // namespace

PlanCardButton::PlanCardButton(const PlanCatalogEntry &entry, QWidget *parent) : QAbstractButton(parent), m_entry(entry)
{
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setText(entry.title);
    setAccessibleName(entry.title);
    setAccessibleDescription(entry.subtitle);
}

// Multiplies before dividing, since 160 / 335 alone is 0 in integers. A width of 335 gives 160 +
// 64 = 224.
int PlanCardButton::cardHeightForWidth(int width)
{
    return width * 160 / 335 + kTextHeight;
}

void PlanCardButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The half-point inset keeps the 1-wide outline inside the widget instead of cutting it at the
    // edge.
    const QRectF card = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);

    QPainterPath shape;
    shape.addRoundedRect(card, 14, 14);
    painter.fillPath(shape, isDown() ? QColor(QStringLiteral("#F4F5F7")) : QColor(Qt::white));
    painter.setPen(QPen(Theme::color(Theme::Colour::Separator), 1));
    painter.drawPath(shape);

    const int pictureHeight = width() * 160 / 335;
    painter.save();
    // Clips the picture to the card's rounded corners; the restore below lifts the clip again
    // before the badge and texts are drawn.
    painter.setClipPath(shape);
    const QPixmap picture = Images::pixmap(m_entry.image, QSize(width(), pictureHeight), devicePixelRatioF());
    painter.drawPixmap(QRect(0, 0, width(), pictureHeight), picture);
    painter.restore();

    if (!m_entry.badge.isEmpty()) {
        painter.setFont(Fonts::medium(11));
        // Measured with the font set just above, so the order matters. The 16 extra leave 8 on
        // each side of the text.
        const int badgeWidth = painter.fontMetrics().horizontalAdvance(m_entry.badge) + 16;
        const QRectF badge(12, 12, badgeWidth, 20);
        QPainterPath chip;
        chip.addRoundedRect(badge, 10, 10);
        painter.fillPath(chip, QColor(255, 255, 255, 235));
        painter.setPen(QColor(QStringLiteral("#F2705A")));
        painter.drawText(badge, Qt::AlignCenter, m_entry.badge);
    }

    painter.setPen(Theme::color(Theme::Colour::TextDark));
    painter.setFont(Fonts::medium(17));
    // The text column ends at width - 86, 4 before the chip at width - 82. On a 335-wide card that
    // is 249 against 253.
    painter.drawText(QRect(14, pictureHeight + 10, width() - 100, 24), Qt::AlignLeft | Qt::AlignVCenter, m_entry.title);
    painter.setPen(Theme::color(Theme::Colour::TextSecondary));
    painter.setFont(Fonts::regular(12));
    painter.drawText(QRect(14, pictureHeight + 36, width() - 100, 18), Qt::AlignLeft | Qt::AlignVCenter,
                     painter.fontMetrics().elidedText(m_entry.subtitle, Qt::ElideRight, width() - 100));

    // "View" chip on the right.
    const QRectF go(width() - 82, pictureHeight + 18, 68, 28);
    QPainterPath goShape;
    goShape.addRoundedRect(go, 14, 14);
    painter.fillPath(goShape, Theme::color(Theme::Colour::Brand));
    painter.setPen(Qt::white);
    painter.setFont(Fonts::medium(13));
    painter.drawText(go, Qt::AlignCenter, QStringLiteral("查看"));
    if (FocusFrame::shows(this)) {
        painter.setPen(QPen(Theme::color(Theme::Colour::Brand), 1.5, Qt::DotLine));
        painter.drawRoundedRect(card.adjusted(1, 1, -1, -1), 13, 13);
    }
}
