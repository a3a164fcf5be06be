/*
 * Shows a heading, a button for more and three article rows with picture, title and text. The
 * constructor builds the rows once with placeholder pictures, setArray() fills them, and a tap on
 * the button reaches the owner through pigubuttonBlock. The same index in m_images, m_titles and
 * m_subs means the same row.
 */
#include "home/cards/userPlanPiGuTableViewCell.h"

#include "core/JXDictionaryAccessors.h"
#include "home/cards/CardStyle.h"
#include "platform/ui/Button.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/PlainLabel.h"
#include "platform/ui/Theme.h"

#include <QLabel>

userPlanPiGuTableViewCell::userPlanPiGuTableViewCell(QWidget *parent) : QWidget(parent)
{
    m_card = CardStyle::card(this);
    auto *heading = PlainLabel::make(m_card, Fonts::medium(16), Theme::color(Theme::Colour::TextPrimary),
                                     QStringLiteral("断食小知识"));
    heading->setGeometry(15, 14, 200, 22);
    auto *more = new Button(m_card);
    more->setTitle(QStringLiteral("更多 >"));
    more->setFont(Fonts::regular(13));
    more->setTitleColor(Theme::color(Theme::Colour::TextSecondary));
    more->setAccessibleName(QStringLiteral("更多断食小知识"));
    // Starts at 265 and ends at 335, which leaves 10 to the right edge of a card 345 wide.
    more->setGeometry(345 - 80, 10, 70, 30);
    connect(more, &QAbstractButton::clicked, this, &userPlanPiGuTableViewCell::buttonClick);

    for (int i = 0; i < 3; ++i) {
        // Rows start at 50, 160 and 270; each is 100 tall, which leaves a gap of 10.
        const int y = 50 + i * 110;
        auto *row = new QWidget(m_card);
        row->setObjectName(QStringLiteral("piguRow"));
        row->setAttribute(Qt::WA_StyledBackground);
        row->setStyleSheet(QStringLiteral("#piguRow{background:#F9FAFB;border-radius:10px;}"));
        row->setGeometry(15, y, 315, 100);
        m_images[i] = new ImageView(QStringLiteral("home_plan_placeholder"), row);
        m_images[i]->setContentMode(ImageView::ContentMode::AspectFill);
        m_images[i]->setCornerRadius(8);
        m_images[i]->setGeometry(10, 10, 100, 80);
        m_titles[i] = PlainLabel::make(row, Fonts::medium(15), Theme::color(Theme::Colour::TextPrimary));
        m_titles[i]->setGeometry(122, 12, 183, 22);
        m_subs[i] = PlainLabel::make(row, Fonts::regular(13), Theme::color(Theme::Colour::TextSecondary), QString(),
                                     Qt::AlignLeft | Qt::AlignTop);
        // Wrapped lines start at the top of a box 50 tall; text beyond that height is cut off.
        m_subs[i]->setWordWrap(true);
        m_subs[i]->setGeometry(122, 40, 183, 50);
    }
}

void userPlanPiGuTableViewCell::resizeEvent(QResizeEvent *)
{
    // Only the card follows the row's size; the rows inside keep their fixed width of 315.
    m_card->setGeometry(CardStyle::margin, 8, width() - 2 * CardStyle::margin, std::max(0, height() - 16));
}

void userPlanPiGuTableViewCell::setArray(const QJsonArray &array)
{
    // Entries after the third are ignored. With a shorter array the remaining rows keep what they
    // showed before, as nothing clears them.
    for (qsizetype i = 0; i < 3 && i < array.size(); ++i) {
        // The key "name" feeds the row's title, while the key "title" feeds the smaller text under
        // it.
        m_titles[i]->setText(stringForKey(array.at(i), QStringLiteral("name")));
        m_subs[i]->setText(stringForKey(array.at(i), QStringLiteral("title")));
        m_images[i]->setImageWithURL(QUrl(stringForKey(array.at(i), QStringLiteral("image"))),
                                     QStringLiteral("home_plan_placeholder"));
    }
}

void userPlanPiGuTableViewCell::buttonClick()
{
    // The callback is optional, and calling an empty std::function would throw.
    if (pigubuttonBlock)
        pigubuttonBlock();
}
