#include "plan/detail/PlanButton.h"

#include "platform/ui/Fonts.h"
#include "platform/ui/Images.h"

PlanButton::PlanButton(const QString &title, Look look, QWidget *parent) : QPushButton(title, parent)
{
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setFont(Fonts::medium(15));
    if (!title.isEmpty())
        setAccessibleName(title);
    setLook(look);
}

void PlanButton::setLook(Look look)
{
    switch (look) {
    case Look::Filled:
        setStyleSheet(
            QStringLiteral("QPushButton { background: #27CE99; color: #FFFFFF; border: none; border-radius: 22px; }"
                           "QPushButton:pressed { background: #1FB886; }"
                           "QPushButton:disabled { background: #BDEBDB; color: #F4FFFB; }"));
        break;
    case Look::Outline:
        setStyleSheet(QStringLiteral(
            "QPushButton { background: #FFFFFF; color: #27CE99; border: 1px solid #27CE99; border-radius: 22px; }"
            "QPushButton:pressed { background: #EFFBF6; }"));
        break;
    case Look::Plain:
    case Look::Icon:
        setStyleSheet(QStringLiteral("QPushButton { background: transparent; border: none; color: #999999; }"));
        break;
    }
}

void PlanButton::setIconImage(const QString &imageName, int points, const QString &accessibleName)
{
    setIcon(Images::icon(imageName));
    setIconSize(QSize(points, points));
    setAccessibleName(accessibleName);
}
