/*
 * Shows a card with a three-way meal switch, up to three foods and a button for choosing other
 * recipes. Meals are numbered 1 to 3 towards the owner, while the arrays here count from 0. The
 * buttons' selected flags are the only record of the current meal. Tapping another meal moves the
 * selection and calls m_buttonBlock, but the food rows stay as they are until setArray is called
 * with new data.
 */
#include "plan/food/userPlanFoofTableViewCell.h"

#include "core/JXDictionaryAccessors.h"
#include "core/ui/UIColorHex.h"
#include "platform/ui/Button.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/PlainLabel.h"
#include "platform/ui/Theme.h"

#include <QLabel>

namespace {
// The meal switch ends at y 102, so the rows begin 16 px below it; three rows of 70 px end at 328.
constexpr int kFirstRowY = 118;
constexpr int kRowHeight = 70;
} // namespace

userPlanFoofTableViewCell::userPlanFoofTableViewCell(QWidget *parent) : FoodPlanCard(parent)
{
    m_card = new QWidget(this);
    m_card->setObjectName(QStringLiteral("foodCard"));
    m_card->setAttribute(Qt::WA_StyledBackground);
    m_card->setStyleSheet(
        QStringLiteral("#foodCard{background:%1;border-radius:12px;}").arg(Theme::hex(Theme::Colour::White)));

    m_typeLable = PlainLabel::make(m_card, Fonts::medium(16), Theme::color(Theme::Colour::TextPrimary));
    m_typeLable->setText(QStringLiteral("今日食谱"));
    m_typeLable->setGeometry(15, 14, 150, 22);
    m_typeSubLabel = PlainLabel::make(m_card, Fonts::regular(12), Theme::color(Theme::Colour::TextSecondary));
    m_typeSubLabel->setGeometry(15, 38, 250, 18);

    auto *segment = new QWidget(m_card);
    segment->setObjectName(QStringLiteral("mealSegment"));
    segment->setAttribute(Qt::WA_StyledBackground);
    segment->setStyleSheet(QStringLiteral("#mealSegment{background:#F2F4F7;border-radius:17px;}"));
    segment->setGeometry(15, 66, 315, 36);
    const QStringList titles{QStringLiteral("早餐"), QStringLiteral("午餐"), QStringLiteral("晚餐")};
    for (int i = 0; i < 3; ++i) {
        auto *b = new Button(segment);
        b->setTitle(titles.at(i));
        b->setFont(Fonts::medium(14));
        b->setTitleColor(Theme::color(Theme::Colour::TextSecondary));
        b->setTitleColor(Theme::color(Theme::Colour::Brand), Button::State::Selected);
        b->setCornerRadius(15);
        // Three 103 px buttons and a 3 px inset at each end fill the 315 px strip exactly.
        b->setGeometry(3 + i * 103, 3, 103, 30);
        m_meal[i] = b;
    }
    connect(m_meal[0], &QAbstractButton::clicked, this, &userPlanFoofTableViewCell::oneButtonClick);
    connect(m_meal[1], &QAbstractButton::clicked, this, &userPlanFoofTableViewCell::twoButtonClick);
    connect(m_meal[2], &QAbstractButton::clicked, this, &userPlanFoofTableViewCell::threeButtonClick);
    // Selects breakfast directly rather than through mealTapped, so building the card calls no
    // block.
    selectMeal(1);

    for (int i = 0; i < 3; ++i) {
        auto *row = new QWidget(m_card);
        row->setGeometry(15, kFirstRowY + i * kRowHeight, 315, kRowHeight);
        m_images[i] = new ImageView(QStringLiteral("home_food_placeholder"), row);
        m_images[i]->setContentMode(ImageView::ContentMode::AspectFill);
        m_images[i]->setCornerRadius(8);
        m_images[i]->setGeometry(0, 5, 60, 60);
        m_titles[i] = PlainLabel::make(row, Fonts::medium(15), Theme::color(Theme::Colour::TextPrimary));
        m_titles[i]->setGeometry(72, 12, 240, 22);
        m_subs[i] = PlainLabel::make(row, Fonts::regular(13), Theme::color(Theme::Colour::TextSecondary));
        m_subs[i]->setGeometry(72, 38, 240, 18);
        m_rows[i] = row;
        // Rows stay hidden until setArray has a food for them, so an unfilled card shows no bare
        // placeholders.
        row->hide();
    }

    m_more = new Button(m_card);
    m_more->setTitle(QStringLiteral("自选食谱"));
    m_more->setFont(Fonts::medium(15));
    m_more->setTitleColor(Theme::color(Theme::Colour::Brand));
    m_more->setBorder(1, Theme::color(Theme::Colour::Brand));
    m_more->setCornerRadius(20);
    connect(m_more, &QAbstractButton::clicked, this, &userPlanFoofTableViewCell::moreButtonClick);
}

void userPlanFoofTableViewCell::resizeEvent(QResizeEvent *)
{
    const int w = width() - 30;
    // A widget less than 16 px high would give a negative height, which is cut to 0.
    m_card->setGeometry(15, 8, w, std::max(0, height() - 16));
    // The button is centred and ends 18 px above the card's lower edge (58 - 40). In a widget 375
    // px wide the card is 345 and the button starts at x 72.
    m_more->setGeometry((w - 200) / 2, m_card->height() - 58, 200, 40);
}

void userPlanFoofTableViewCell::setArray(const QJsonArray &array)
{
    // Hiding all rows first keeps foods of an earlier, longer list from showing: after three
    // foods, a list of one leaves just the first row, and an empty list leaves none.
    for (int i = 0; i < 3; ++i)
        m_rows[i]->hide();
    // Foods after the third are ignored, because the card has only three rows.
    for (qsizetype i = 0; i < 3 && i < array.size(); ++i) {
        const QJsonValue food = array.at(i);
        m_titles[i]->setText(stringForKey(food, QStringLiteral("name")));
        // Heat "120" and weight "50" read "120/千卡50克". Passing both to one arg() call fills the
        // places in a single pass, so a percent sign inside a value is not taken for a place
        // marker.
        m_subs[i]->setText(
            QStringLiteral("%1/千卡%2克")
                .arg(stringForKey(food, QStringLiteral("heat")), stringForKey(food, QStringLiteral("weight"))));
        m_images[i]->setImageWithURL(QUrl(stringForKey(food, QStringLiteral("cover_image"))),
                                     QStringLiteral("home_food_placeholder"));
        m_rows[i]->show();
    }
}

void userPlanFoofTableViewCell::selectMeal(int meal)
{
    for (int i = 0; i < 3; ++i) {
        // The loop counts from 0 and meals from 1. A number outside 1 to 3 matches no button, so
        // all are deselected and selectedMeal() returns 0.
        const bool on = i + 1 == meal;
        m_meal[i]->setSelected(on);
        m_meal[i]->setBackgroundColor(on ? Theme::color(Theme::Colour::White) : QColor(Qt::transparent));
    }
}

int userPlanFoofTableViewCell::selectedMeal() const
{
    for (int i = 0; i < 3; ++i)
        if (m_meal[i]->isSelected())
            return i + 1;
    return 0;
}

void userPlanFoofTableViewCell::mealTapped(int meal)
{
    // A tap on the current meal ends here, which spares the owner a repeated callback. The index
    // is used unchecked, so meal must be 1, 2 or 3.
    if (m_meal[meal - 1]->isSelected())
        return;
    // Moved before the block runs, so selectedMeal() already gives the new meal if the owner asks
    // from inside it.
    selectMeal(meal);
    if (m_buttonBlock)
        m_buttonBlock(meal);
}

void userPlanFoofTableViewCell::moreButtonClick()
{
    // The block is optional; without one the button does nothing.
    if (m_moreBlock)
        m_moreBlock();
}
