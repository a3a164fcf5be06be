/*
 * Lists three experience levels as full-width rows with a title and a line of explanation. The
 * first row is chosen from the start without a report; after that a tap on another row goes
 * through choose to applyLook and then to twoViewBlock. The lists and the named members point at
 * the same widgets, and the drawing and layout code uses only the lists.
 */
#include "plan/onboarding/anserTwo.h"

#include "plan/onboarding/OnboardingCardButton.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/PlainLabel.h"
#include "platform/ui/Theme.h"

#include <QLabel>

namespace {
const char *const kTitles[] = {"新手小白", "略有了解", "经验丰富"};
const char *const kSubs[] = {"从未接触过轻断食", "听说过轻断食，但还没有尝试过", "尝试过轻断食，想坚持下去"};
} // namespace

anserTwo::anserTwo(QWidget *parent) : OnboardingChoice(0, parent)
{
    for (int i = 0; i < 3; ++i) {
        OnboardingCardButton *button = addCard(QString::fromUtf8(kTitles[i]));
        button->setRadius(14);
        auto *title = PlainLabel::make(button, Fonts::medium(17), Theme::color(Theme::Colour::OptionIdle),
                                       QString::fromUtf8(kTitles[i]));
        auto *sub = PlainLabel::make(button, Fonts::regular(13), Theme::color(Theme::Colour::OptionIdle),
                                     QString::fromUtf8(kSubs[i]));
        // Both labels already belong to the card, so this only lets taps on the text reach it and
        // makes them use their own text colour.
        button->addPassive(title);
        button->addPassive(sub);
        m_titles << title;
        m_subs << sub;
    }
    oneButton = m_buttons[0];
    twoButton = m_buttons[1];
    threeButton = m_buttons[2];
    oneTitleLable = m_titles[0];
    twoTitleLable = m_titles[1];
    threeLable = m_titles[2];
    oneSubLable = m_subs[0];
    twoSublabel = m_subs[1];
    threeSublabel = m_subs[2];
    // Must come after the loop, since applyLook and layoutOptions index all three entries of each
    // list.
    applyLook();
    layoutOptions();
}

void anserTwo::reportChoice(int index)
{
    // The reported number counts from 1: the first row sends "1" and the last "3".
    if (twoViewBlock)
        twoViewBlock(QString::number(index + 1));
}

void anserTwo::applyLook()
{
    for (int i = 0; i < 3; ++i) {
        const bool chosen = i == m_chosen;
        // Title and explanation share one colour, so a row changes as a whole.
        const QColor text = chosen ? Theme::color(Theme::Colour::Brand) : Theme::color(Theme::Colour::OptionIdle);
        m_buttons[i]->setChecked(chosen);
        m_buttons[i]->setBorderColor(chosen ? Theme::color(Theme::Colour::Brand)
                                            : Theme::color(Theme::Colour::Outline));
        m_buttons[i]->setFillColor(chosen ? Theme::color(Theme::Colour::BrandPale) : QColor(Qt::white));
        PlainLabel::setColor(m_titles[i], text);
        PlainLabel::setColor(m_subs[i], text);
    }
}

void anserTwo::layoutOptions()
{
    const int margin = 24, gap = 16, rowH = 84;
    for (int i = 0; i < 3; ++i) {
        // Rows start at 8, 108 and 208, so the last one ends at 292 whatever the page's height;
        // only the width follows the page.
        const int y = 8 + i * (rowH + gap);
        m_buttons[i]->setGeometry(margin, y, width() - 2 * margin, rowH);
        // Positions are relative to the card, and 44 is the indent of 22 on both sides: at a page
        // width of 375 the card is 327 wide and the text 283.
        m_titles[i]->setGeometry(22, 16, width() - 2 * margin - 44, 26);
        m_subs[i]->setGeometry(22, 46, width() - 2 * margin - 44, 20);
    }
}
