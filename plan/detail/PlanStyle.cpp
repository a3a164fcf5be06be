/*
 * Builds ready-styled widgets for the rows; the parent passed in owns them, and callers set the
 * geometry of the label and the card themselves.
 */
#include "plan/detail/PlanStyle.h"

#include "core/ui/UIColorHex.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/PlainLabel.h"

#include <QLabel>
#include <QWidget>

namespace PlanStyle {

QLabel *label(QWidget *parent, const QString &fontName, qreal points, Theme::Colour colour, const QString &text)
{
    return PlainLabel::make(parent, Fonts::named(fontName, points), Theme::color(colour), text);
}

QWidget *card(QWidget *parent)
{
    auto *result = new QWidget(parent);
    result->setObjectName(QStringLiteral("planCard"));
    result->setAttribute(Qt::WA_StyledBackground, true);
    // The object-name selector limits the style to the card itself, so widgets placed on it don't
    // inherit its background.
    result->setStyleSheet(
        QStringLiteral("#planCard { background: %1; border-radius: 12px; }").arg(Theme::hex(Theme::Colour::White)));
    return result;
}

QLabel *sectionTitle(QWidget *parent, const QString &text)
{
    auto *mark = new QWidget(parent);
    mark->setObjectName(QStringLiteral("planMark"));
    mark->setAttribute(Qt::WA_StyledBackground, true);
    mark->setStyleSheet(
        QStringLiteral("#planMark { background: %1; border-radius: 2px; }").arg(Theme::hex(Theme::Colour::Brand)));
    // The mark's centre is 20 + 16 / 2 = 28, level with the title's 14 + 28 / 2 = 28, so move both
    // together.
    mark->setGeometry(16, 20, 4, 16);
    auto *title = PlainLabel::make(parent, Fonts::medium(17), Theme::color(Theme::Colour::TextDark), text);
    title->setGeometry(28, 14, 260, 28);
    return title;
}

} // namespace PlanStyle
