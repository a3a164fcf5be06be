#include "plan/onboarding/OnboardingStyle.h"

#include "platform/ui/Fonts.h"

namespace OnboardingStyle {

QPushButton *makePrimaryButton(const QString &title, QWidget *parent)
{
    auto *button = new QPushButton(title, parent);
    button->setAccessibleName(title);
    button->setFont(Fonts::medium(17));
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QStringLiteral("QPushButton { color: #FFFFFF; background: #27CE99; border: none;"
                                         " border-radius: 25px; }"
                                         "QPushButton:pressed { background: #1FB586; }"
                                         "QPushButton:disabled { background: #9FE6CC; }"));
    return button;
}

QPushButton *makeSecondaryButton(const QString &title, QWidget *parent)
{
    auto *button = new QPushButton(title, parent);
    button->setAccessibleName(title);
    button->setFont(Fonts::medium(17));
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QStringLiteral("QPushButton { color: #8E94AD; background: #FFFFFF;"
                                         " border: 1px solid #DDE1ED; border-radius: 25px; }"
                                         "QPushButton:pressed { background: #F4F6FA; }"));
    return button;
}

void setTextColor(QWidget *widget, const QColor &color)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, color);
    palette.setColor(QPalette::Text, color);
    widget->setPalette(palette);
}

QColor textColorOf(const QWidget *widget)
{
    return widget->palette().color(QPalette::WindowText);
}

} // namespace OnboardingStyle
