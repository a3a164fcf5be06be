/*
 * Adds a two-by-two panel of captioned values to the base card, with a wrapped description below
 * it. The constructor only creates and places the labels; setdict lets the base class take the
 * dictionary first and then writes this row's five texts. Empty weights get a placeholder, while
 * dates and description are shown as they come.
 */
#include "plan/detail/userPlanTargetWeekTableViewCell.h"

#include "core/JXDictionaryAccessors.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/PlainLabel.h"
#include "platform/ui/Theme.h"

#include <QLabel>

userPlanTargetWeekTableViewCell::userPlanTargetWeekTableViewCell(QWidget *parent) : PlanTargetCell(356, 20, parent)
{
    QWidget *card = cardView();
    const int w = cardWidth();

    auto *panel = new QWidget(card);
    panel->setObjectName(QStringLiteral("weekPanel"));
    panel->setAttribute(Qt::WA_StyledBackground, true);
    panel->setStyleSheet(QStringLiteral("#weekPanel { background: %1; border-radius: 10px; }")
                             .arg(Theme::hex(Theme::Colour::BrandTint)));
    // The panel ends at y 236, which leaves 12 px before the description at 248.
    panel->setGeometry(16, 104, w - 32, 132);
    const int half = panel->width() / 2;
    struct Cell
    {
        QString caption;
        QLabel **value;
        int x;
        int y;
    };
    // Each entry names the member that receives its value label, so the order here ties captions
    // to members. The columns start at 0 and half, the rows at 10 and 70; with a 28 px value and
    // an 18 px caption the lower row ends at 116 of the panel's 132 px.
    const Cell cells[] = {
        {QStringLiteral("当前体重(kg)"), &curtentLabel, 0, 10},
        {QStringLiteral("目标体重(kg)"), &targetLabel, half, 10},
        {QStringLiteral("开始日期"), &nowDaylabel, 0, 70},
        {QStringLiteral("目标日期"), &mubiaodayLabel, half, 70},
    };
    for (const Cell &cell : cells) {
        auto *value = PlainLabel::make(panel, Fonts::medium(18), Theme::color(Theme::Colour::TextDark));
        value->setAlignment(Qt::AlignCenter);
        value->setGeometry(cell.x, cell.y, half, 28);
        auto *caption =
            PlainLabel::make(panel, Fonts::regular(12), Theme::color(Theme::Colour::TextSecondary), cell.caption);
        caption->setAlignment(Qt::AlignCenter);
        caption->setGeometry(cell.x, cell.y + 28, half, 18);
        *cell.value = value;
    }
    auto *divider = new QWidget(panel);
    divider->setStyleSheet(QStringLiteral("background: #D8F3E8;"));
    // Runs down the border between the columns from y 20 to 112, the same distance from the
    // panel's top and bottom.
    divider->setGeometry(half, 20, 1, panel->height() - 40);

    contentLabel = PlainLabel::make(card, Fonts::regular(13), Theme::color(Theme::Colour::TextPrimary));
    contentLabel->setGeometry(16, 248, w - 32, 84);
    contentLabel->setWordWrap(true);
    contentLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void userPlanTargetWeekTableViewCell::setdict(const QJsonObject &dict)
{
    // This override replaces the base version, so the base must be called explicitly to get its
    // share of the dictionary.
    PlanTargetCell::setdict(dict);
    // A weight not given yet reads as unknown, as on the weight cards.
    const auto weight = [&dict](const char *key) {
        const QString text = stringForKey(dict, QString::fromLatin1(key));
        return text.isEmpty() ? QStringLiteral("--") : text;
    };
    curtentLabel->setText(weight("current_weight"));
    targetLabel->setText(weight("target_weight"));
    // No placeholder here: an empty date leaves a blank above its caption.
    nowDaylabel->setText(stringForKey(dict, QStringLiteral("start_date")));
    mubiaodayLabel->setText(stringForKey(dict, QStringLiteral("end_date")));
    contentLabel->setText(stringForKey(dict, QStringLiteral("description")));
}
