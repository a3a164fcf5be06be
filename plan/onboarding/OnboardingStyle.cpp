/*
 * Builds the two pill buttons and reads back the text colour a widget really shows. Both builders
 * return a button that belongs to the given parent and uses its title as accessible name too;
 * size, position and click handling are left to the caller.
 */
#include "plan/onboarding/OnboardingStyle.h"

#include "platform/ui/Fonts.h"
#include "platform/ui/Theme.h"

namespace OnboardingStyle {

QPushButton *makePrimaryButton(const QString &title, QWidget *parent)
{
    auto *button = new QPushButton(title, parent);
    button->setAccessibleName(title);
    button->setFont(Fonts::medium(17));
    button->setCursor(Qt::PointingHandCursor);
    // The pressed and disabled rules change only the background, so text colour and rounding carry
    // over. A radius of 25 gives half-circle ends at a height of 50.
    button->setStyleSheet(QStringLiteral("QPushButton { color: %1; background: %2; border: none;"
                                         " border-radius: 25px; }"
                                         "QPushButton:pressed { background: #1FB586; }"
                                         "QPushButton:disabled { background: #9FE6CC; }")
                              .arg(Theme::hex(Theme::Colour::White), Theme::hex(Theme::Colour::Brand)));
    return button;
}

QPushButton *makeSecondaryButton(const QString &title, QWidget *parent)
{
    auto *button = new QPushButton(title, parent);
    button->setAccessibleName(title);
    button->setFont(Fonts::medium(17));
    button->setCursor(Qt::PointingHandCursor);
    // There is no disabled rule here, so a disabled button looks like an enabled one.
    button->setStyleSheet(QStringLiteral("QPushButton { color: %1; background: %2;"
                                         " border: 1px solid %3; border-radius: 25px; }"
                                         "QPushButton:pressed { background: #F4F6FA; }")
                              .arg(Theme::hex(Theme::Colour::TextSoft), Theme::hex(Theme::Colour::White),
                                   Theme::hex(Theme::Colour::Outline)));
    return button;
}

QColor textColorOf(const QWidget *widget)
{
    // The style sheet reaches the palette when the widget is polished.
    widget->ensurePolished();
    // The colour comes from the widget's current state, so a disabled widget gives its disabled
    // colour.
    return widget->palette().color(QPalette::WindowText);
}

} // namespace OnboardingStyle
