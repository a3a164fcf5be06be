/*
 * Shows four goals as a grid of two by two cards, each with a picture and a label. The constructor
 * fills the lists, points the named members at the same objects, then applies look and layout. A
 * tap goes through choose in the base class, which recolours all the cards through applyLook and
 * then hands the option's text, not its index, to oneViewBlock.
 */
#include "plan/onboarding/anserOneView.h"

#include "plan/onboarding/OnboardingCardButton.h"
#include "plan/onboarding/OnboardingPicture.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/PlainLabel.h"
#include "platform/ui/Theme.h"

#include <QLabel>

namespace {
// Both arrays are read with the same index, so their entries must stay in the same order.
const char *const kTexts[] = {"减肥瘦身", "保持健康", "排毒养颜", "身体更年轻"};
const char *const kImages[] = {"lead_jianfei", "lead_jiankang", "lead_paidu", "lead_nianqing"};
} // namespace

QString anserOneView::optionText(int index)
{
    return index >= 0 && index < 4 ? QString::fromUtf8(kTexts[index]) : QString();
}

QString anserOneView::optionImage(int index, bool chosen)
{
    if (index < 0 || index >= 4)
        return {};
    // The chosen picture has the same name with a suffix: index 0 gives "lead_jianfei" or
    // "lead_jianfeiselect".
    return QString::fromLatin1(kImages[index]) + (chosen ? QStringLiteral("select") : QString());
}

anserOneView::anserOneView(QWidget *parent) : OnboardingChoice(-1, parent)
{
    for (int i = 0; i < 4; ++i) {
        OnboardingCardButton *button = addCard(optionText(i));
        button->setRadius(16);
        auto *image = new OnboardingPicture(button);
        auto *label = PlainLabel::make(button, Fonts::medium(16), Theme::color(Theme::Colour::OptionIdle),
                                       optionText(i), Qt::AlignCenter);
        button->addPassive(image);
        button->addPassive(label);
        m_images << image;
        m_labels << label;
    }
    oneButton = m_buttons[0];
    twoButton = m_buttons[1];
    threeButton = m_buttons[2];
    fourButton = m_buttons[3];
    oneImage = m_images[0];
    twoImage = m_images[1];
    threeImage = m_images[2];
    fourImage = m_images[3];
    ONELabel = m_labels[0];
    twoLabel = m_labels[1];
    threeLabel = m_labels[2];
    fourLabel = m_labels[3];
    // Needs the lists filled above. With m_chosen still -1 no index matches, so all four cards get
    // the idle look.
    applyLook();
    layoutOptions();
}

void anserOneView::applyLook()
{
    for (int i = 0; i < 4; ++i) {
        const bool chosen = i == m_chosen;
        m_buttons[i]->setChecked(chosen);
        m_buttons[i]->setBorderColor(chosen ? Theme::color(Theme::Colour::Brand)
                                            : Theme::color(Theme::Colour::Outline));
        m_buttons[i]->setFillColor(chosen ? Theme::color(Theme::Colour::BrandPale) : QColor(Qt::white));
        m_images[i]->setImageName(optionImage(i, chosen));
        PlainLabel::setColor(m_labels[i],
                             chosen ? Theme::color(Theme::Colour::Brand) : Theme::color(Theme::Colour::OptionIdle));
    }
}

void anserOneView::reportChoice(int index)
{
    // Calling an empty std::function throws, so a page without a callback skips the report.
    if (oneViewBlock)
        oneViewBlock(optionText(index));
}

void anserOneView::layoutOptions()
{
    const int margin = 24, gap = 15;
    const int cardW = (width() - 2 * margin - gap) / 2;
    // Keeps the height between 110 and 150: a page 200 high would give (200 - 45) / 2 = 77, which
    // is raised to 110.
    const int cardH = qMin(150, qMax(110, (height() - 3 * gap) / 2));
    for (int i = 0; i < 4; ++i) {
        // The remainder picks the column and the quotient the row, so index 2 starts the second
        // row.
        const int x = margin + (i % 2) * (cardW + gap);
        const int y = 8 + (i / 2) * (cardH + gap);
        m_buttons[i]->setGeometry(x, y, cardW, cardH);
        // Picture, gap of 10 and label of 24 are centred as one block. A card 110 high gets a
        // picture of 54 starting at 11 and a label from 75 to 99.
        const int icon = qMin(64, cardH - 56);
        m_images[i]->setGeometry((cardW - icon) / 2, (cardH - icon - 34) / 2, icon, icon);
        m_labels[i]->setGeometry(0, (cardH - icon - 34) / 2 + icon + 10, cardW, 24);
    }
}
