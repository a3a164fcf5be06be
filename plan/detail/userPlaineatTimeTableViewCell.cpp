/*
 * Adds a strip with minus and plus buttons to the eating-window row. A tap steps m_window and
 * hands the result to the inherited changed(); the showWindow override then has the job of keeping
 * the length label in line with the window.
 */
#include "plan/detail/userPlaineatTimeTableViewCell.h"

#include "plan/detail/PlanButton.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/PlainLabel.h"
#include "platform/ui/Theme.h"

#include <QLabel>

userPlaineatTimeTableViewCell::userPlaineatTimeTableViewCell(QWidget *parent)
    : EatingWindowCell(EatingWindow::Kind::Adjustable, 373, 286, parent)
{
    QWidget *card = cardView();
    auto *strip = new QWidget(card);
    strip->setObjectName(QStringLiteral("lengthStrip"));
    strip->setAttribute(Qt::WA_StyledBackground, true);
    strip->setStyleSheet(QStringLiteral("#lengthStrip { background: %1; border-radius: 10px; }")
                             .arg(Theme::hex(Theme::Colour::FieldBackground)));
    strip->setGeometry(16, 214, cardWidth() - 32, 56);
    auto *caption = PlainLabel::make(strip, Fonts::regular(15), Theme::color(Theme::Colour::TextPrimary),
                                     QStringLiteral("进食时长"));
    caption->setGeometry(14, 0, 100, 56);
    auto *minus = new PlanButton(QString(), PlanButton::Look::Icon, strip);
    minus->setIconImage(QStringLiteral("plan_minus"), 28, QStringLiteral("进食时长减少一小时"));
    // Placed from the right edge: in a strip 300 wide, minus covers 150 to 182, the length 184 to
    // 256 and plus 256 to 288.
    minus->setGeometry(strip->width() - 150, 12, 32, 32);
    timeLabel = PlainLabel::make(strip, Fonts::medium(17), Theme::color(Theme::Colour::TextDark));
    timeLabel->setAlignment(Qt::AlignCenter);
    timeLabel->setGeometry(strip->width() - 116, 0, 72, 56);
    auto *plus = new PlanButton(QString(), PlanButton::Look::Icon, strip);
    plus->setIconImage(QStringLiteral("plan_plus"), 28, QStringLiteral("进食时长增加一小时"));
    plus->setGeometry(strip->width() - 44, 12, 32, 32);
    connect(minus, &PlanButton::clicked, this, &userPlaineatTimeTableViewCell::jianButton);
    connect(plus, &PlanButton::clicked, this, &userPlaineatTimeTableViewCell::jiabuTTON);
    // While the base constructor runs, a virtual call can't reach this override, so the length has
    // to be written here, once the label exists.
    showWindow();
}

void userPlaineatTimeTableViewCell::jianButton()
{
    changed(m_window.jianButton());
}

void userPlaineatTimeTableViewCell::jiabuTTON()
{
    changed(m_window.jiabuTTON());
}

void userPlaineatTimeTableViewCell::showWindow()
{
    EatingWindowCell::showWindow();
    // The label stays null until the constructor body makes it, so the check lets the override run
    // before then.
    if (timeLabel)
        timeLabel->setText(m_window.lengthLabel());
}
