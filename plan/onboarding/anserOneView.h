#pragma once

#include "plan/onboarding/OnboardingChoice.h"

#include <functional>

class OnboardingCardButton;
class OnboardingPicture;
class QLabel;

// The goal page: four option cards; none is chosen at first.
class anserOneView final : public OnboardingChoice
{
    Q_OBJECT
public:
    explicit anserOneView(QWidget *parent = nullptr);

    // Card (frame and tap target), picture and label of each option, in order.
    OnboardingCardButton *oneButton = nullptr;
    OnboardingCardButton *twoButton = nullptr;
    OnboardingCardButton *threeButton = nullptr;
    OnboardingCardButton *fourButton = nullptr;
    OnboardingPicture *oneImage = nullptr;
    OnboardingPicture *twoImage = nullptr;
    OnboardingPicture *threeImage = nullptr;
    OnboardingPicture *fourImage = nullptr;
    QLabel *ONELabel = nullptr;
    QLabel *twoLabel = nullptr;
    QLabel *threeLabel = nullptr;
    QLabel *fourLabel = nullptr;

    // Called with the chosen option's text.
    std::function<void(const QString &)> oneViewBlock;

    void oneButtonClick() { choose(0); }
    void twoButtonClick() { choose(1); }
    void threeButtonClick() { choose(2); }
    void fourButtonClick() { choose(3); }

    static QString optionText(int index);
    static QString optionImage(int index, bool chosen);

private:
    void applyLook() override;
    void reportChoice(int index) override;
    void layoutOptions() override;

    QList<OnboardingPicture *> m_images;
    QList<QLabel *> m_labels;
};
