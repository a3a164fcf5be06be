/*
 * Shows the three daily goals, each as an icon with a name and a line of text. The constructor
 * builds the lines from one table and stores the labels in the members, which setdict then fills
 * from numbered keys.
 */
#include "plan/detail/userPlanDayTableViewCell.h"

#include "core/JXDictionaryAccessors.h"
#include "plan/detail/PlanStyle.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/Images.h"
#include "platform/ui/PlainLabel.h"
#include "platform/ui/Theme.h"

#include <QLabel>

userPlanDayTableViewCell::userPlanDayTableViewCell(QWidget *parent) : PlanRowCell(334, parent)
{
    QWidget *card = cardView();
    const int w = cardWidth();
    PlanStyle::sectionTitle(card, QStringLiteral("每日目标"));
    struct Item
    {
        QString icon;
        // Holds the address of a member pointer, so the loop can store each new label in the
        // member that setdict uses.
        QLabel **name;
        QLabel **sub;
    };
    // The order here is the order on screen, while setdict ties water, run and sleep to the
    // suffixes 1, 2 and 3 by name.
    const Item items[] = {
        {QStringLiteral("plan_water"), &waterLabel, &waterSublabel},
        {QStringLiteral("plan_run"), &runLabel, &runSublabel},
        {QStringLiteral("plan_sleep"), &sleepLabel, &sleepSubLabel},
    };
    int y = 56;
    for (const Item &item : items) {
        auto *icon = new QLabel(card);
        icon->setPixmap(Images::pixmap(item.icon, QSize(44, 44), card->devicePixelRatioF()));
        icon->setGeometry(16, y + 10, 44, 44);
        auto *name = PlainLabel::make(card, Fonts::medium(15), Theme::color(Theme::Colour::TextDark));
        name->setGeometry(72, y + 6, w - 88, 22);
        auto *sub = PlainLabel::make(card, Fonts::regular(12), Theme::color(Theme::Colour::TextSecondary));
        sub->setGeometry(72, y + 30, w - 88, 34);
        sub->setWordWrap(true);
        sub->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        *item.name = name;
        *item.sub = sub;
        // The items start at 56, 140 and 224 and end at 308, which fits the card's 334 - 12 = 322;
        // a fourth would need a taller row.
        y += 84;
    }
}

void userPlanDayTableViewCell::setdict(const QJsonObject &dict)
{
    waterLabel->setText(stringForKey(dict, QStringLiteral("name1")));
    waterSublabel->setText(stringForKey(dict, QStringLiteral("content1")));
    runLabel->setText(stringForKey(dict, QStringLiteral("name2")));
    runSublabel->setText(stringForKey(dict, QStringLiteral("content2")));
    sleepLabel->setText(stringForKey(dict, QStringLiteral("name3")));
    sleepSubLabel->setText(stringForKey(dict, QStringLiteral("content3")));
}
