/*
 * Shows two round picture cards with a label below each. The first card is chosen from the start,
 * but the constructor only draws that state: threeViewBlock runs when choose moves to the other
 * card, so an owner must begin with the first card's value. The same pictures serve both states,
 * and applyLook tells them apart by opacity, border and label colour.
 */
#include "plan/onboarding/anserThreeView.h"

#include "plan/onboarding/OnboardingCardButton.h"
#include "plan/onboarding/OnboardingPicture.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/PlainLabel.h"
#include "platform/ui/Theme.h"

#include <QLabel>

namespace {
const char *const kNames[] = {"女", "男"};
const char *const kImages[] = {"lead_sex_nv", "lead_sex_nan"};
} // namespace

QString anserThreeView::optionValue(int index)
{
    // Every index but 0 gives "1", even one out of range; choose rejects such an index before it
    // gets here.
    return index == 0 ? QStringLiteral("2") : QStringLiteral("1");
}

anserThreeView::anserThreeView(QWidget *parent) : OnboardingChoice(0, parent)
{
    for (int i = 0; i < 2; ++i) {
        OnboardingCardButton *button = addCard(QString::fromUtf8(kNames[i]));
        auto *image = new OnboardingPicture(button);
        image->setImageName(QString::fromLatin1(kImages[i]));
        button->addPassive(image);
        // The label belongs to the page, not to the card, because it stands below the circle; a
        // tap on it does not choose the option.
        auto *label = PlainLabel::make(this, Fonts::medium(18), Theme::color(Theme::Colour::OptionIdle),
                                       QString::fromUtf8(kNames[i]), Qt::AlignCenter);
        m_images << image;
        m_labels << label;
    }
    oneButton = m_buttons[0];
    twoButton = m_buttons[1];
    onelabel = m_labels[0];
    twolabel = m_labels[1];
    applyLook();
    layoutOptions();
}

void anserThreeView::reportChoice(int index)
{
    if (threeViewBlock)
        threeViewBlock(optionValue(index));
}

void anserThreeView::applyLook()
{
    for (int i = 0; i < 2; ++i) {
        const bool chosen = i == m_chosen;
        m_buttons[i]->setChecked(chosen);
        // Without a fill, the page's background shows inside the ring.
        m_buttons[i]->setFillColor(Qt::transparent);
        m_buttons[i]->setBorderWidth(chosen ? 4 : 2);
        m_buttons[i]->setBorderColor(chosen ? Theme::color(Theme::Colour::AccentBlue)
                                            : Theme::color(Theme::Colour::Outline));
        m_images[i]->setOpacity(chosen ? 1.0 : 0.5);
        PlainLabel::setColor(m_labels[i], chosen ? Theme::color(Theme::Colour::AccentBlue)
                                                 : Theme::color(Theme::Colour::OptionIdle));
    }
}

void anserThreeView::layoutOptions()
{
    const int size = 132, gap = 36;
    // Centres the pair: at a width of 375, (375 - 264 - 36) / 2 = 37, so the cards start at 37 and
    // 205.
    const int left = (width() - 2 * size - gap) / 2;
    for (int i = 0; i < 2; ++i) {
        const int x = left + i * (size + gap);
        m_buttons[i]->setGeometry(x, 30, size, size);
        // Half the side as radius turns the square into a circle; its corners still take taps.
        m_buttons[i]->setRadius(size / 2.0);
        // Children are painted over the card, so the margin of 6 keeps the picture off the chosen
        // border, which is 4 wide.
        m_images[i]->setGeometry(6, 6, size - 12, size - 12);
        m_labels[i]->setGeometry(x, 30 + size + 14, size, 28);
    }
}
