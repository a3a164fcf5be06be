/*
 * Builds the white rounded panel that the home cells put their content on.
 */
#include "home/cards/CardStyle.h"

#include "platform/ui/Theme.h"

#include <QWidget>

namespace CardStyle {

QWidget *card(QWidget *parent)
{
    auto *w = new QWidget(parent);
    w->setObjectName(QStringLiteral("homeCard"));
    w->setAttribute(Qt::WA_StyledBackground);
    // The id selector keeps this background and radius off the widgets placed inside the card.
    w->setStyleSheet(
        QStringLiteral("#homeCard{background:%1;border-radius:12px;}").arg(Theme::hex(Theme::Colour::White)));
    return w;
}

} // namespace CardStyle
