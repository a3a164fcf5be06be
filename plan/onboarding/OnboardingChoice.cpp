/*
 * Turns card clicks into a single selection: addCard ties a card to its position, and choose
 * stores the new index before applyLook reads it, then reports. Subclasses call applyLook and
 * layoutOptions in their own constructors, since this one runs before their overrides exist.
 */
#include "plan/onboarding/OnboardingChoice.h"

#include "plan/onboarding/OnboardingCardButton.h"

OnboardingChoice::OnboardingChoice(int chosen, QWidget *parent) : QWidget(parent), m_chosen(chosen) {}

OnboardingCardButton *OnboardingChoice::addCard(const QString &accessibleName)
{
    // The size before the append is the new card's index, so cards must be added in option order.
    const int index = int(m_buttons.size());
    auto *button = new OnboardingCardButton(this);
    button->setCheckable(true);
    button->setAccessibleName(accessibleName);
    connect(button, &QAbstractButton::clicked, this, [this, index] { choose(index); });
    m_buttons << button;
    return button;
}

void OnboardingChoice::choose(int index)
{
    if (index < 0 || index >= m_buttons.size())
        return;
    if (index == m_chosen) {
        m_buttons[index]->setChecked(true); // a tap on the chosen card must not clear it
        return;
    }
    m_chosen = index;
    applyLook();
    reportChoice(index);
}

void OnboardingChoice::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutOptions();
}
