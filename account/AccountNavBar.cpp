/*
 * Draws the back button and title that account pages use as their own header. The owner connects
 * backButton and sets the bar's width again when it resizes, since the constructor only takes the
 * parent's width at that moment.
 */
#include "account/AccountNavBar.h"

#include "platform/ui/Button.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/PlainLabel.h"
#include "platform/ui/ScreenMetrics.h"
#include "platform/ui/Theme.h"

#include <QLabel>

AccountNavBar::AccountNavBar(const QString &title, QWidget *parent) : QWidget(parent)
{
    backButton = new Button(this);
    backButton->setImage(QStringLiteral("箭头"));
    backButton->setImageSize(QSize(25, 25));
    backButton->setAccessibleName(QStringLiteral("返回"));
    titleLabel =
        PlainLabel::make(this, Fonts::medium(18), Theme::color(Theme::Colour::TextPrimary), title, Qt::AlignCenter);
    setGeometry(0, 0, parent ? parent->width() : ScreenMetrics::width(), barHeight());
}

int AccountNavBar::barHeight()
{
    return ScreenMetrics::statusBarHeight() + ScreenMetrics::navigationBarHeight();
}

void AccountNavBar::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const int top = ScreenMetrics::statusBarHeight();
    backButton->setGeometry(6, top, 44, 44);
    // Equal margins of 60 keep the title centred and clear of the button, which ends at 50.
    titleLabel->setGeometry(60, top, width() - 120, 44);
}
