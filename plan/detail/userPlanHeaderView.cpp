/*
 * Builds the header's labels, pictures and button once in the constructor, and setDict later fills
 * them from two JSON sections. What depends on the widget's real size waits for resizeEvent, which
 * stretches the panel and gives the expert's comment the space left above the button. The expanded
 * state lives in the button's "selected" property. A click flips it, changes the button's look and
 * reports the new state through m_block, but does not resize the header: the comment gains room
 * once the owner applies a height such as heightFor returns.
 */
#include "plan/detail/userPlanHeaderView.h"
#include "core/ui/ViewExtensions.h"

#include "core/JXDictionaryAccessors.h"
#include "plan/detail/PlanButton.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Images.h"
#include "platform/ui/PlainLabel.h"
#include "platform/ui/ScreenMetrics.h"
#include "platform/ui/Theme.h"

#include <QLabel>

namespace {

constexpr int kPictureHeight = 190;
// The panel starts 26 px above the picture's lower edge (190 - 164), so its rounded top corners
// lie over the picture.
constexpr int kPanelTop = 164;

} // namespace

userPlanHeaderView::userPlanHeaderView(QWidget *parent) : QWidget(parent)
{
    const int w = ScreenMetrics::width();
    // The widget is still hidden, so Qt holds back the resize event until just before it is shown.
    // resizeEvent therefore does not run here, while the child pointers it uses are still null.
    resize(w, heightFor(false));
    ViewExt::setBackgroundColor(this, Theme::color(Theme::Colour::PageBackground));

    backImage = new ImageView(QStringLiteral("plan_header_bg"), this);
    backImage->setGeometry(0, 0, w, kPictureHeight);
    backImage->setContentMode(ImageView::ContentMode::AspectFill);

    m_panel = new QWidget(this);
    m_panel->setObjectName(QStringLiteral("headerPanel"));
    m_panel->setAttribute(Qt::WA_StyledBackground, true);
    // The id selector keeps the white rounded background on the panel itself; a bare rule would
    // pass on to the labels inside it.
    m_panel->setStyleSheet(
        QStringLiteral("#headerPanel { background: %1; border-radius: 16px; }").arg(Theme::hex(Theme::Colour::White)));

    headerName = PlainLabel::make(m_panel, Fonts::semibold(22), Theme::color(Theme::Colour::TextDark));
    headerName->setGeometry(20, 18, w - 140, 32);
    jiaobiaolabel = PlainLabel::make(m_panel, Fonts::medium(11), Theme::color(Theme::Colour::White));
    jiaobiaolabel->setAlignment(Qt::AlignCenter);
    jiaobiaolabel->setStyleSheet(
        QStringLiteral("color: %1; background: #FF8A4C; border-radius: 9px;").arg(Theme::hex(Theme::Colour::White)));

    int y = 56;
    // Looping over the addresses of the members lets one body create and store all three labels.
    // The lines land at y 56, 78 and 100, so the last ends at 120, just above the separator at
    // 128.
    for (QLabel **tip : {&tip1, &tip2, &tip3}) {
        auto *dot = new QWidget(m_panel);
        dot->setStyleSheet(QStringLiteral("background: %1; border-radius: 3px;").arg(Theme::hex(Theme::Colour::Brand)));
        dot->setGeometry(20, y + 7, 6, 6);
        *tip = PlainLabel::make(m_panel, Fonts::regular(13), Theme::color(Theme::Colour::TextPrimary));
        (*tip)->setGeometry(34, y, w - 54, 20);
        y += 22;
    }

    auto *line = new QWidget(m_panel);
    line->setStyleSheet(QStringLiteral("background: %1;").arg(Theme::hex(Theme::Colour::Separator)));
    line->setGeometry(20, 128, w - 40, 1);

    imageV = new ImageView(QStringLiteral("plan_expert"), m_panel);
    imageV->setGeometry(20, 140, 40, 40);
    imageV->setContentMode(ImageView::ContentMode::AspectFill);
    imageV->setCornerRadius(20);
    nameLabel = PlainLabel::make(m_panel, Fonts::medium(15), Theme::color(Theme::Colour::TextDark));
    nameLabel->setGeometry(70, 140, w - 90, 20);
    subLabel = PlainLabel::make(m_panel, Fonts::regular(12), Theme::color(Theme::Colour::TextSecondary));
    subLabel->setGeometry(70, 161, w - 90, 18);
    contentLabel = PlainLabel::make(m_panel, Fonts::regular(13), Theme::color(Theme::Colour::TextPrimary));
    contentLabel->setWordWrap(true);
    contentLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    contentLabel->setStyleSheet(
        QStringLiteral("color: %1; background: %2; border-radius: 8px; padding: 8px;")
            .arg(Theme::hex(Theme::Colour::TextPrimary), Theme::hex(Theme::Colour::FieldBackground)));

    expandButton = new PlanButton(QString(), PlanButton::Look::Plain, m_panel);
    expandButton->setAccessibleName(QStringLiteral("展开专家点评"));
    hidennLabel = PlainLabel::make(expandButton, Fonts::regular(13), QColor(Qt::black), QStringLiteral("展开"));
    // The text and arrow lie on top of the button, so they must let mouse events through for the
    // click to reach it.
    hidennLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    hidennLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    hidennLabel->setGeometry(0, 0, 46, 28);
    hideenImage = new QLabel(expandButton);
    hideenImage->setAttribute(Qt::WA_TransparentForMouseEvents);
    hideenImage->setPixmap(Images::pixmap(QStringLiteral("plainHeader_down"), QSize(12, 12), 2.0));
    hideenImage->setGeometry(50, 8, 12, 12);
    connect(expandButton, &PlanButton::clicked, this, &userPlanHeaderView::buttonClick);
}

int userPlanHeaderView::heightFor(bool expanded)
{
    // Multiplying before dividing keeps the integer result in proportion: a 390 px screen gives
    // 390 * 450 / 375 = 468, or 568 expanded. Dividing first would round the ratio down to 1.
    return ScreenMetrics::width() * 450 / 375 + (expanded ? 100 : 0);
}

void userPlanHeaderView::setDict(const QJsonObject &dict)
{
    const QJsonObject info = dictionaryForKey(dict, QStringLiteral("detail_info"));
    const QJsonObject expert = dictionaryForKey(dict, QStringLiteral("experts_comment"));
    headerName->setText(stringForKey(info, QStringLiteral("title")));
    jiaobiaolabel->setText(stringForKey(info, QStringLiteral("label")));
    tip1->setText(stringForKey(info, QStringLiteral("tip1")));
    tip2->setText(stringForKey(info, QStringLiteral("tip2")));
    tip3->setText(stringForKey(info, QStringLiteral("tip3")));
    backImage->setImageWithURL(QUrl(stringForKey(info, QStringLiteral("image"))), QStringLiteral("plan_header_bg"));
    nameLabel->setText(stringForKey(expert, QStringLiteral("name")));
    subLabel->setText(stringForKey(expert, QStringLiteral("description")));
    contentLabel->setText(stringForKey(expert, QStringLiteral("content")));
    imageV->setImageWithURL(QUrl(stringForKey(expert, QStringLiteral("avatar"))), QStringLiteral("plan_expert"));
    // Has to follow the title and badge texts, because the badge's position and width are measured
    // from them.
    layoutBadge();
}

void userPlanHeaderView::buttonClick()
{
    const bool expanded = !isExpanded();
    // Stored before the block runs, so an owner that calls isExpanded() from inside the block
    // already gets the new state.
    expandButton->setProperty("selected", expanded);
    if (m_block)
        m_block(expanded);
    hidennLabel->setText(expanded ? QStringLiteral("收起") : QStringLiteral("展开"));
    expandButton->setAccessibleName(expanded ? QStringLiteral("收起专家点评") : QStringLiteral("展开专家点评"));
    if (expanded)
        hideenImage->clear();
    else
        hideenImage->setPixmap(Images::pixmap(QStringLiteral("plainHeader_down"), QSize(12, 12), 2.0));
}

bool userPlanHeaderView::isExpanded() const
{
    // Until the first click the property is unset, and an invalid QVariant converts to false, so
    // the header starts collapsed.
    return expandButton->property("selected").toBool();
}

void userPlanHeaderView::resizeEvent(QResizeEvent *)
{
    const int w = width();
    m_panel->setGeometry(0, kPanelTop, w, height() - kPanelTop - 8);
    const int contentTop = 188;
    // The comment fills what lies between 188 and the button, less 4 px. At 375 by 450 the panel
    // is 278 high, the button sits at 246 and the comment gets 54 px; 100 px more of header height
    // go entirely to the comment.
    const int buttonTop = m_panel->height() - 32;
    contentLabel->setGeometry(20, contentTop, w - 40, buttonTop - contentTop - 4);
    expandButton->setGeometry(w - 20 - 64, buttonTop, 64, 28);
    layoutBadge();
}

void userPlanHeaderView::layoutBadge()
{
    const QString badge = jiaobiaolabel->text();
    jiaobiaolabel->setVisible(!badge.isEmpty());
    // The title counts for no more than its label's width, so a long title cannot push the badge
    // further right than 8 px past the label.
    const int titleWidth = qMin(headerName->fontMetrics().horizontalAdvance(headerName->text()), headerName->width());
    // The extra 14 px leave 7 px on each side of the centred badge text.
    const int badgeWidth = jiaobiaolabel->fontMetrics().horizontalAdvance(badge) + 14;
    jiaobiaolabel->setGeometry(20 + titleWidth + 8, 25, badgeWidth, 18);
}
