/*
 * Draws one food as a white card and fills it from a JSON object. The cell doesn't keep the food:
 * its row travels in the choose button's tag, which the owner sets beside setDict(). A tap hands
 * that row and the wanted state to the callback, and the owner's next setDict() settles which mark
 * is shown.
 */
#include "home/recipe/TheRecipeTableViewCell.h"

#include "core/JXDictionaryAccessors.h"
#include "platform/ui/Button.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/PlainLabel.h"
#include "platform/ui/Theme.h"

#include <QLabel>

TheRecipeTableViewCell::TheRecipeTableViewCell(QWidget *parent) : QWidget(parent)
{
    auto *card = new QWidget(this);
    card->setObjectName(QStringLiteral("recipeCell"));
    card->setAttribute(Qt::WA_StyledBackground);
    card->setStyleSheet(
        QStringLiteral("#recipeCell{background:%1;border-radius:10px;}").arg(Theme::hex(Theme::Colour::White)));
    // 5 above, 64 of card and 5 below fill the 74 high row the page gives each cell.
    card->setGeometry(15, 5, 345, 64);
    m_icon = new ImageView(QStringLiteral("home_food_placeholder"), card);
    m_icon->setContentMode(ImageView::ContentMode::AspectFill);
    m_icon->setCornerRadius(8);
    m_icon->setGeometry(10, 7, 50, 50);
    m_title = PlainLabel::make(card, Fonts::medium(15), Theme::color(Theme::Colour::TextPrimary));
    m_title->setGeometry(72, 10, 220, 22);
    m_sub = PlainLabel::make(card, Fonts::regular(13), Theme::color(Theme::Colour::TextSecondary));
    m_sub->setGeometry(72, 34, 220, 18);
    m_select = new Button(card);
    m_select->setImage(QStringLiteral("recipe_unselect"));
    m_select->setImage(QStringLiteral("recipe_select"), Button::State::Selected);
    // Spans 297 to 341 on the 345 wide card; the texts end at 292, so they never run under the
    // button.
    m_select->setGeometry(345 - 48, 10, 44, 44);
    connect(m_select, &QAbstractButton::clicked, this, &TheRecipeTableViewCell::selectBcLICK);
}

void TheRecipeTableViewCell::setDict(const QJsonObject &food)
{
    m_icon->setImageWithURL(QUrl(stringForKey(food, QStringLiteral("cover_image"))),
                            QStringLiteral("home_food_placeholder"));
    m_title->setText(stringForKey(food, QStringLiteral("name")));
    // Heat "52" and weight "100" read "52/千卡100克".
    m_sub->setText(QStringLiteral("%1/千卡%2克")
                       .arg(stringForKey(food, QStringLiteral("heat")), stringForKey(food, QStringLiteral("weight"))));
    // Only a food chosen in the service's answer (or by the user) shows as chosen.
    const bool chosen = stringForKey(food, QStringLiteral("is_selected")) == QLatin1String("1");
    m_select->setSelected(chosen);
    m_select->setAccessibleName(
        QStringLiteral("%1 %2").arg(chosen ? QStringLiteral("取消选择") : QStringLiteral("选择"), m_title->text()));
}

// Clearing shows at once, but choosing leaves the mark off until the owner refills the cell,
// because the model may refuse the food. A tap on an unchosen food thus sends "1" with the button
// still unselected.
void TheRecipeTableViewCell::selectBcLICK()
{
    QString state;
    if (m_select->isSelected()) {
        m_select->setSelected(false);
        state = QStringLiteral("0");
    } else {
        state = QStringLiteral("1");
    }
    if (TheRecipeTableViewCellBlock)
        TheRecipeTableViewCellBlock(m_select->tag(), state);
}
