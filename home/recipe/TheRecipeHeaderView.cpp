/*
 * Shows a bar of three meal tabs and reports a change of tab through a callback. The buttons'
 * selected state is the only record of the current meal: select() writes it without calling back,
 * and tapped() calls back after a real change.
 */
#include "home/recipe/TheRecipeHeaderView.h"

#include "platform/ui/Button.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/Theme.h"

TheRecipeHeaderView::TheRecipeHeaderView(const QRect &frame, QWidget *parent) : QWidget(parent)
{
    setGeometry(frame);
    auto *track = new QWidget(this);
    track->setObjectName(QStringLiteral("recipeTabs"));
    track->setAttribute(Qt::WA_StyledBackground);
    track->setStyleSheet(QStringLiteral("#recipeTabs{background:#ECEEF1;border-radius:19px;}"));
    track->setGeometry(15, 6, frame.width() - 30, 38);
    const QStringList titles{QStringLiteral("早餐"), QStringLiteral("午餐"), QStringLiteral("晚餐")};
    // Leaves 3 points free at each end: a 375 frame gives a track of 345 and tabs of 113, starting
    // at 3, 116 and 229.
    const int w = (track->width() - 6) / 3;
    for (int i = 0; i < 3; ++i) {
        auto *b = new Button(track);
        b->setTitle(titles.at(i));
        b->setFont(Fonts::medium(15));
        b->setTitleColor(Theme::color(Theme::Colour::TextSecondary));
        b->setTitleColor(Theme::color(Theme::Colour::Brand), Button::State::Selected);
        b->setCornerRadius(16);
        b->setGeometry(3 + i * w, 3, w, 32);
        m_buttons[i] = b;
    }
    connect(m_buttons[0], &QAbstractButton::clicked, this, &TheRecipeHeaderView::oneButtonClick);
    connect(m_buttons[1], &QAbstractButton::clicked, this, &TheRecipeHeaderView::twoButtonClick);
    connect(m_buttons[2], &QAbstractButton::clicked, this, &TheRecipeHeaderView::threeButtonClick);
    select(1);
}

int TheRecipeHeaderView::selectedMeal() const
{
    for (int i = 0; i < 3; ++i)
        if (m_buttons[i]->isSelected())
            return i + 1;
    // Reached when select() was given a meal outside 1 to 3, which leaves no tab selected.
    return 1;
}

void TheRecipeHeaderView::select(int meal)
{
    for (int i = 0; i < 3; ++i) {
        const bool on = i + 1 == meal;
        m_buttons[i]->setSelected(on);
        m_buttons[i]->setBackgroundColor(on ? QColor(Qt::white) : QColor(Qt::transparent));
    }
}

void TheRecipeHeaderView::tapped(int meal)
{
    if (m_buttons[meal - 1]->isSelected())
        return;
    // Selected before the callback runs, so selectedMeal() already gives the new meal inside it.
    select(meal);
    if (TheRecipeHeaderViewbuttonBlock)
        TheRecipeHeaderViewbuttonBlock(meal);
}
