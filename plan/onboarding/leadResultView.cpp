/*
 * Lays out the level card and keeps its three level buttons exclusive. The buttons themselves hold
 * the choice; there is no separate index field that could disagree with them. A tap goes through
 * pick(), which marks the button and then reports the index through buttonBlock, while
 * setSelectedIndex() only marks. The weight and result labels start empty and are left for the
 * owner to fill, as is the starting level.
 */
#include "plan/onboarding/leadResultView.h"
#include "core/ui/ViewExtensions.h"

#include "plan/onboarding/OnboardingPicture.h"
#include "plan/onboarding/OnboardingStyle.h"
#include "platform/ui/Button.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/PlainLabel.h"
#include "platform/ui/Theme.h"

#include <QLabel>
#include <QPushButton>

namespace {
// The name serves as both object name and style selector, which keeps the style off the panel's
// children. Both values go into one arg() call, so a percent sign in the style is not taken for a
// placeholder.
QWidget *makePanel(QWidget *parent, const QString &name, const QString &style)
{
    auto *panel = new QWidget(parent);
    panel->setObjectName(name);
    panel->setAttribute(Qt::WA_StyledBackground);
    panel->setStyleSheet(QStringLiteral("#%1 { %2 }").arg(name, style));
    return panel;
}
} // namespace

leadResultView::leadResultView(QWidget *parent) : QWidget(parent)
{
    const int w = 375;
    ViewExt::setBackgroundColor(this, QColor(0xF6, 0xF8, 0xFB));

    auto *header = makePanel(this, QStringLiteral("levelHeader"),
                             QStringLiteral("background: qlineargradient(x1:0, y1:0, x2:1, y2:1, stop:0 #3DDBA8,"
                                            " stop:1 %1);")
                                 .arg(Theme::hex(Theme::Colour::Brand)));
    header->setGeometry(0, 0, w, 190);
    PlainLabel::make(header, Fonts::semibold(24), Theme::color(Theme::Colour::White),
                     QStringLiteral("您的专属轻断食方案"))
        ->setGeometry(24, 44, 300, 34);
    PlainLabel::make(header, Fonts::regular(14), QColor(0xE8, 0xFF, 0xF6),
                     QStringLiteral("根据您的身体数据，为您推荐以下计划"))
        ->setGeometry(24, 82, 320, 22);

    auto *weights =
        makePanel(this, QStringLiteral("weightsCard"),
                  QStringLiteral("background: %1; border-radius: 16px;").arg(Theme::hex(Theme::Colour::White)));
    // Spans 128 to 228 while the header ends at 190, so it overlaps the header by 62. Being
    // created later, it is stacked on top; swapping the order would hide its upper part.
    weights->setGeometry(16, 128, w - 32, 100);
    PlainLabel::make(weights, Fonts::regular(13), Theme::color(Theme::Colour::TextSoft), QStringLiteral("当前体重"),
                     Qt::AlignCenter)
        ->setGeometry(0, 20, 150, 20);
    currentWightLabel =
        PlainLabel::make(weights, Fonts::semibold(24), Theme::color(Theme::Colour::Ink), {}, Qt::AlignCenter);
    currentWightLabel->setGeometry(0, 44, 150, 36);
    auto *arrow = new OnboardingPicture(weights);
    arrow->setImageName(QStringLiteral("lead_arrow"));
    // Fills the gap between the two weight columns: 150 + 43 + 150 is the panel's full 343.
    arrow->setGeometry(150, 38, 43, 24);
    PlainLabel::make(weights, Fonts::regular(13), Theme::color(Theme::Colour::TextSoft), QStringLiteral("目标体重"),
                     Qt::AlignCenter)
        ->setGeometry(193, 20, 150, 20);
    targetWightLabel =
        PlainLabel::make(weights, Fonts::semibold(24), Theme::color(Theme::Colour::Brand), {}, Qt::AlignCenter);
    targetWightLabel->setGeometry(193, 44, 150, 36);

    PlainLabel::make(this, Fonts::semibold(18), Theme::color(Theme::Colour::Ink), QStringLiteral("选择适合您的计划"))
        ->setGeometry(24, 250, 300, 28);

    auto *segments =
        makePanel(this, QStringLiteral("levelSegments"), QStringLiteral("background: #E9EDF5; border-radius: 22px;"));
    segments->setGeometry(24, 290, w - 48, 48);
    const QStringList titles = {QStringLiteral("简单"), QStringLiteral("正常"), QStringLiteral("挑战")};
    // The 8 is the inset of 4 on both sides. Integer division gives 319 / 3 = 106, so the buttons
    // start at 4, 110 and 216, and the last ends at 322 of 327, one pixel more than the inset.
    const int segW = (w - 48 - 8) / 3;
    for (int i = 0; i < 3; ++i) {
        auto *button = new Button(titles[i], segments);
        button->setTag(i);
        button->setFont(Fonts::medium(16));
        button->setTitleColor(Theme::color(Theme::Colour::TextSoft));
        button->setTitleColor(Theme::color(Theme::Colour::Brand), Button::State::Selected);
        button->setBackgroundColor(Qt::transparent);
        button->setBackgroundColor(Qt::white, Button::State::Selected);
        button->setCornerRadius(20);
        button->setGeometry(4 + i * segW, 4, segW, 40);
        connect(button, &QAbstractButton::clicked, this, [this, i] { pick(i); });
        m_levels << button;
    }
    // The named pointers are aliases of the list entries. List position is the level index used by
    // pick() and selectedIndex(), so the order must match the titles.
    oneButton = m_levels[0];
    twoButton = m_levels[1];
    threeButton = m_levels[2];

    auto *result =
        makePanel(this, QStringLiteral("levelResult"),
                  QStringLiteral("background: %1; border-radius: 16px;").arg(Theme::hex(Theme::Colour::White)));
    result->setGeometry(16, 356, w - 32, 232);
    weekLabel = PlainLabel::make(result, Fonts::semibold(30), Theme::color(Theme::Colour::Brand), {}, Qt::AlignCenter);
    weekLabel->setGeometry(0, 20, w - 32, 42);
    auto *divider = makePanel(result, QStringLiteral("levelDivider"), QStringLiteral("background: #EEF1F6;"));
    divider->setGeometry(20, 76, w - 72, 1);
    PlainLabel::make(result, Fonts::regular(13), Theme::color(Theme::Colour::TextSoft), QStringLiteral("预计减重"),
                     Qt::AlignCenter)
        ->setGeometry(0, 92, (w - 32) / 2, 20);
    // The lower half has two equal columns of 343 / 2 = 171, with the loss on the left and the end
    // date on the right.
    lossWeightLabel =
        PlainLabel::make(result, Fonts::semibold(20), Theme::color(Theme::Colour::Ink), {}, Qt::AlignCenter);
    lossWeightLabel->setGeometry(0, 116, (w - 32) / 2, 30);
    PlainLabel::make(result, Fonts::regular(13), Theme::color(Theme::Colour::TextSoft), QStringLiteral("预计达成日期"),
                     Qt::AlignCenter)
        ->setGeometry((w - 32) / 2, 92, (w - 32) / 2, 20);
    timeLabel = PlainLabel::make(result, Fonts::semibold(20), Theme::color(Theme::Colour::Ink), {}, Qt::AlignCenter);
    timeLabel->setGeometry((w - 32) / 2, 116, (w - 32) / 2, 30);
    subLabel = PlainLabel::make(result, Fonts::regular(14), Theme::color(Theme::Colour::TextSoft), {},
                                Qt::AlignLeft | Qt::AlignTop);
    // The description may take several lines; it is wrapped at 295 wide and has a height of 52 to
    // fit in.
    subLabel->setWordWrap(true);
    subLabel->setGeometry(24, 164, w - 32 - 48, 52);

    goButton = OnboardingStyle::makePrimaryButton(QStringLiteral("继续"), this);
    goButton->setGeometry(40, 612, w - 80, 50);
    connect(goButton, &QPushButton::clicked, this, &leadResultView::gobuttonClick);
}

// Asks the first two buttons and otherwise answers 2, so a card on which nothing has been marked
// also reports 2. The owner should therefore mark a level before relying on this.
int leadResultView::selectedIndex() const
{
    if (oneButton->isSelected())
        return 0;
    if (twoButton->isSelected())
        return 1;
    return 2;
}

// Marks one button and clears the others in the same pass. An index outside 0 to 2 matches none
// and leaves the card without a marked level.
void leadResultView::setSelectedIndex(int index)
{
    for (int i = 0; i < m_levels.size(); ++i)
        m_levels[i]->setSelected(i == index);
}

// The index goes straight into the list, so it must be 0 to 2.
void leadResultView::pick(int index)
{
    // Tapping the level already shown does nothing, so the owner is not asked to redraw the same
    // values.
    if (m_levels[index]->isSelected())
        return;
    // Marked before the callback runs, so an owner that calls selectedIndex() from inside it
    // already gets the new level.
    setSelectedIndex(index);
    if (buttonBlock)
        buttonBlock(index);
}

// The callback is optional; without one the tap has no effect.
void leadResultView::gobuttonClick()
{
    if (gobuttonBlock)
        gobuttonBlock();
}
