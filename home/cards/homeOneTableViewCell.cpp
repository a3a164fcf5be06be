/*
 * Builds the water, weight and blood-glucose card and handles its taps. The constructor places the
 * widgets at fixed positions; setdict() and sethidenData() later change only texts and the stage
 * icon. Taps on the water area, the weight button and the glucose area go straight to the owner's
 * callbacks. The plus and minus buttons send a request through HomeApi first and ask the owner to
 * reload from its callback. The last reply is kept because removing a drink needs its history.
 */
#include "home/cards/homeOneTableViewCell.h"

#include "core/JXDictionaryAccessors.h"
#include "home/HomeApi.h"
#include "home/cards/CardStyle.h"
#include "platform/ui/Button.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/PlainLabel.h"
#include "platform/ui/Theme.h"

#include <QLabel>
#include <QPointer>

namespace {
const QColor kDark = Theme::color(Theme::Colour::TextPrimary);
const QColor kGrey = Theme::color(Theme::Colour::TextSecondary);

// An invisible button over an area of the card.
Button *areaButton(QWidget *parent, const QString &name)
{
    auto *b = new Button(parent);
    // The button gets no title or image, so this name is what assistive tools have to announce.
    b->setAccessibleName(name);
    return b;
}
} // namespace

homeOneTableViewCell::homeOneTableViewCell(QWidget *parent) : QWidget(parent)
{
    m_card = CardStyle::card(this);

    // Water: the left part of the card.
    auto *waterArea = areaButton(m_card, QStringLiteral("饮水记录"));
    waterArea->setGeometry(0, 0, 200, 96);
    connect(waterArea, &QAbstractButton::clicked, this, &homeOneTableViewCell::waterSetButton);
    auto *waterIcon = new ImageView(QStringLiteral("home_water"), m_card);
    waterIcon->setGeometry(15, 16, 36, 36);
    // An unhandled press goes on to the parent card, not to the sibling button underneath. Without
    // this attribute a tap on the icon would not reach the water area.
    waterIcon->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *waterTitle = PlainLabel::make(m_card, Fonts::medium(15), kDark, QStringLiteral("今日饮水"));
    waterTitle->setGeometry(59, 16, 120, 20);
    auto *waterSub = PlainLabel::make(m_card, Fonts::regular(12), kGrey, QStringLiteral("目标"));
    waterSub->setGeometry(59, 37, 28, 16);
    m_zongjiWater = PlainLabel::make(m_card, Fonts::regular(12), kGrey, QStringLiteral("0ml"));
    m_zongjiWater->setGeometry(85, 37, 100, 16);
    m_yijingWater = PlainLabel::make(m_card, Fonts::named(QStringLiteral("DINAlternate-Bold"), 26),
                                     QColor(QStringLiteral("#4AA8FF")), QStringLiteral("0ml"));
    m_yijingWater->setGeometry(15, 62, 120, 32);
    // These labels cover the water area too and must let taps through for the same reason.
    for (QWidget *w : {static_cast<QWidget *>(waterTitle), static_cast<QWidget *>(waterSub),
                       static_cast<QWidget *>(m_zongjiWater), static_cast<QWidget *>(m_yijingWater)})
        w->setAttribute(Qt::WA_TransparentForMouseEvents);

    // The cup buttons start at y = 102, below the water area that ends at 96, so the two never
    // compete for a tap.
    m_jian = new Button(m_card);
    m_jian->setImage(QStringLiteral("home_minus"));
    m_jian->setAccessibleName(QStringLiteral("减少一杯水"));
    m_jian->setGeometry(15, 102, 32, 32);
    connect(m_jian, &QAbstractButton::clicked, this, &homeOneTableViewCell::jianButton);
    auto *cup = PlainLabel::make(m_card, Fonts::regular(12), kGrey, QStringLiteral("一杯水"), Qt::AlignCenter);
    cup->setGeometry(49, 102, 56, 32);
    m_add = new Button(m_card);
    m_add->setImage(QStringLiteral("home_add"));
    m_add->setAccessibleName(QStringLiteral("喝一杯水"));
    m_add->setGeometry(107, 102, 32, 32);
    connect(m_add, &QAbstractButton::clicked, this, &homeOneTableViewCell::addButton);

    auto *divider = new QWidget(m_card);
    divider->setStyleSheet(QStringLiteral("background:%1;").arg(Theme::hex(Theme::Colour::Divider)));
    divider->setGeometry(200, 20, 1, 104);

    // Weight: the right part.
    auto *weightIcon = new ImageView(QStringLiteral("home_weight"), m_card);
    weightIcon->setGeometry(216, 16, 36, 36);
    auto *weightTitle = PlainLabel::make(m_card, Fonts::medium(15), kDark, QStringLiteral("当前体重"));
    weightTitle->setGeometry(260, 16, 80, 20);
    auto *weightUnit = PlainLabel::make(m_card, Fonts::regular(12), kGrey, QStringLiteral("单位 kg"));
    weightUnit->setGeometry(260, 37, 80, 16);
    // The dashes stay until setdict() brings a weight.
    m_weightLabel = PlainLabel::make(m_card, Fonts::named(QStringLiteral("DINAlternate-Bold"), 26),
                                     Theme::color(Theme::Colour::Eating), QStringLiteral("--"));
    m_weightLabel->setGeometry(216, 62, 120, 32);
    auto *weightButton = new Button(m_card);
    weightButton->setTitle(QStringLiteral("记录体重"));
    weightButton->setFont(Fonts::regular(13));
    weightButton->setTitleColor(Theme::color(Theme::Colour::Eating));
    weightButton->setBorder(1, Theme::color(Theme::Colour::Eating));
    weightButton->setCornerRadius(14);
    weightButton->setGeometry(216, 104, 84, 28);
    connect(weightButton, &QAbstractButton::clicked, this, &homeOneTableViewCell::weightButton);

    // Blood glucose: the lower part, hidden when there is no stage.
    m_hideenView = new QWidget(m_card);
    // Starts at 144, the height of the card in a 160 row (160 - 16), so the shorter card ends
    // exactly where this part begins. Its 86 more make 230, the card height in a 246 row. This
    // class does not switch its visibility; that is done through hideenView().
    m_hideenView->setGeometry(0, 144, 345, 86);
    auto *line = new QWidget(m_hideenView);
    line->setStyleSheet(QStringLiteral("background:%1;").arg(Theme::hex(Theme::Colour::Divider)));
    line->setGeometry(15, 0, 315, 1);
    auto *stageArea = areaButton(m_hideenView, QStringLiteral("血糖阶段"));
    stageArea->setGeometry(0, 1, 345, 85);
    connect(stageArea, &QAbstractButton::clicked, this, &homeOneTableViewCell::buttonClick);
    m_iconImage = new ImageView(m_hideenView);
    m_iconImage->setContentMode(ImageView::ContentMode::AspectFit);
    m_iconImage->setGeometry(15, 20, 46, 46);
    auto *stageCaption = PlainLabel::make(m_hideenView, Fonts::regular(12), kGrey, QStringLiteral("当前血糖阶段"));
    stageCaption->setGeometry(73, 20, 150, 16);
    m_contentLabel = PlainLabel::make(m_hideenView, Fonts::medium(17), kDark);
    m_contentLabel->setGeometry(73, 40, 150, 26);
    m_lvLabel = PlainLabel::make(m_hideenView, Fonts::medium(12), Theme::color(Theme::Colour::White), QString(),
                                 Qt::AlignCenter);
    m_lvLabel->setStyleSheet(
        QStringLiteral("color:%1;background:#FF8A3D;border-radius:9px;").arg(Theme::hex(Theme::Colour::White)));
    m_lvLabel->setGeometry(230, 34, 48, 18);
    auto *arrow = new ImageView(QStringLiteral("home_arrow"), m_hideenView);
    arrow->setGeometry(318, 36, 8, 14);
    // Has to run after the children of this part exist: a widget added later over the stage area
    // would block its taps. The area button itself is left out, or it could not be clicked.
    for (QWidget *w : m_hideenView->findChildren<QWidget *>())
        if (w != stageArea)
            w->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Puts the area button beneath the icon and labels; the divider then goes below it, and the
    // two do not overlap.
    stageArea->lower();
    line->lower();
}

void homeOneTableViewCell::resizeEvent(QResizeEvent *)
{
    // The row is 246 tall with the blood-glucose part and 160 without; the card fills it.
    m_card->setGeometry(CardStyle::margin, 8, width() - 2 * CardStyle::margin, std::max(0, height() - 16));
}

void homeOneTableViewCell::setdict(const QJsonObject &dict)
{
    // Kept for jianButton(), which reads the drink to remove from it.
    m_datadict = dict;
    m_yijingWater->setText(stringForKey(dict, QStringLiteral("finish_num")) + QStringLiteral("ml"));
    m_zongjiWater->setText(stringForKey(dict, QStringLiteral("water_total")) + QStringLiteral("ml"));
    // No weight entered yet: the card says so as before the first reply.
    const QString weight = stringForKey(dict, QStringLiteral("current_weight")).trimmed();
    // The text was trimmed, so a weight made only of spaces also shows the dashes.
    m_weightLabel->setText(weight.isEmpty() ? QStringLiteral("--") : weight);
}

// Fills the texts and icon of the glucose part; a level of "3" reads "lv.3".
void homeOneTableViewCell::sethidenData(const QJsonObject &status)
{
    m_contentLabel->setText(stringForKey(status, QStringLiteral("name")));
    m_iconImage->setImageWithURL(QUrl(stringForKey(status, QStringLiteral("icon"))),
                                 QStringLiteral("home_stage_placeholder"));
    m_lvLabel->setText(QStringLiteral("lv.%1").arg(stringForKey(status, QStringLiteral("level"))));
}

// Changes no number on the card itself: the new total appears when the owner passes a fresh reply
// to setdict(). The callback is looked up when the request calls back, so one set after the tap
// still counts.
void homeOneTableViewCell::addButton()
{
    HomeApi::addCup(this, [this] {
        if (waterReloadBlock)
            waterReloadBlock();
    });
}

void homeOneTableViewCell::jianButton()
{
    // Works on the reply of the last setdict(), so the history changes only with the next fill.
    const QJsonArray history = arrayForKey(m_datadict, QStringLiteral("history_list"));
    // With no recorded drink there is no id to send, so the tap does nothing.
    if (history.isEmpty())
        return;
    // The last entry of the list is the one removed.
    HomeApi::removeDrink(stringForKey(history.last(), QStringLiteral("id")), this, [this] {
        if (waterReloadBlock)
            waterReloadBlock();
    });
}

void homeOneTableViewCell::waterSetButton()
{
    // Calling an empty std::function throws std::bad_function_call, so a callback that was not set
    // must be skipped.
    if (watergoVCBlock)
        watergoVCBlock();
}

// Reached by a tap on the area button of the glucose part.
void homeOneTableViewCell::buttonClick()
{
    if (oneCellBlock)
        oneCellBlock();
}

// Only passes the tap on; the weight shown changes through setdict().
void homeOneTableViewCell::weightButton()
{
    if (weightSetButtonBlock)
        weightSetButtonBlock();
}
