#include "plan/detail/userPlanTimeWeekTableViewCell.h"

#include "core/JXDictionaryAccessors.h"
#include "plan/detail/PlanStyle.h"
#include "platform/ui/ImageView.h"

userPlanTimeWeekTableViewCell::userPlanTimeWeekTableViewCell(QWidget *parent) : PlanRowCell(352, parent)
{
    QWidget *card = cardView();
    PlanStyle::sectionTitle(card, QStringLiteral("每周安排"));
    imageV = new ImageView(card);
    imageV->setGeometry(16, 52, cardWidth() - 32, 276);
    imageV->setContentMode(ImageView::ContentMode::AspectFit);
    imageV->setCornerRadius(8);
}

void userPlanTimeWeekTableViewCell::setdict(const QJsonObject &dict)
{
    // Anything but an http(s) address leaves the picture empty.
    imageV->setImageWithURL(QUrl(stringForKey(dict, QStringLiteral("weekly_histogram"))));
}
