#pragma once

#include <QList>
#include <QWidget>

class OnboardingCardButton;

// Base of the questionnaire pages whose options are cards of which one is chosen: a tap on
// another card chooses it, shows the new choice and reports it; a tap on the chosen card keeps it.
class OnboardingChoice : public QWidget
{
    Q_OBJECT
public:
    // -1 while nothing is chosen.
    int chosenIndex() const { return m_chosen; }

protected:
    OnboardingChoice(int chosen, QWidget *parent);

    // A checkable card for the next option; a tap on it chooses that option.
    OnboardingCardButton *addCard(const QString &accessibleName);
    void choose(int index);

    // Shows which card is chosen (m_chosen).
    virtual void applyLook() = 0;
    // Hands a new choice to the page's callback.
    virtual void reportChoice(int index) = 0;
    virtual void layoutOptions() = 0;

    void resizeEvent(QResizeEvent *event) override;

    QList<OnboardingCardButton *> m_buttons;
    int m_chosen;
};
