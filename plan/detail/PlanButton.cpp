/*
 * Gives the plan screens' buttons a common font, cursor and focus behaviour, and a style sheet
 * chosen by look. The constructor applies the first look, and setLook() can swap it later.
 */
#include "plan/detail/PlanButton.h"

#include "platform/ui/Fonts.h"
#include "platform/ui/Images.h"
#include "platform/ui/Theme.h"

PlanButton::PlanButton(const QString &title, Look look, QWidget *parent) : QPushButton(title, parent)
{
    setCursor(Qt::PointingHandCursor);
    // Reachable with the Tab key, while a mouse click does not move the focus here.
    setFocusPolicy(Qt::TabFocus);
    setFont(Fonts::medium(15));
    if (!title.isEmpty())
        setAccessibleName(title);
    setLook(look);
}

void PlanButton::setLook(Look look)
{
    // Each case sets a complete style sheet that replaces the former one, so nothing of the
    // previous look lingers.
    switch (look) {
    case Look::Filled:
        setStyleSheet(QStringLiteral("QPushButton { background: %1; color: %2; border: none; border-radius: 22px; }"
                                     "QPushButton:pressed { background: #1FB886; }"
                                     "QPushButton:disabled { background: #BDEBDB; color: #F4FFFB; }")
                          .arg(Theme::hex(Theme::Colour::Brand), Theme::hex(Theme::Colour::White)));
        break;
    case Look::Outline:
        setStyleSheet(
            QStringLiteral("QPushButton { background: %1; color: %2; border: 1px solid %2; border-radius: 22px; }"
                           "QPushButton:pressed { background: #EFFBF6; }")
                .arg(Theme::hex(Theme::Colour::White), Theme::hex(Theme::Colour::Brand)));
        break;
    // Both looks share one sheet without pressed or disabled colours, so those states look the
    // same here.
    case Look::Plain:
    case Look::Icon:
        setStyleSheet(QStringLiteral("QPushButton { background: transparent; border: none; color: %1; }")
                          .arg(Theme::hex(Theme::Colour::TextSecondary)));
        break;
    }
}

void PlanButton::setIconImage(const QString &imageName, int points, const QString &accessibleName)
{
    // Neither the title nor the look is touched; for an icon alone, construct the button with an
    // empty title.
    setIcon(Images::icon(imageName));
    setIconSize(QSize(points, points));
    setAccessibleName(accessibleName);
}
