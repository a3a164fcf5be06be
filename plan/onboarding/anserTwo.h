#pragma once

#include "plan/onboarding/OnboardingChoice.h"

#include <functional>

class OnboardingCardButton;
class QLabel;

// The knowledge page: three option rows; the first is chosen when the page is made.
class anserTwo final : public OnboardingChoice
{
    Q_OBJECT
public:
    explicit anserTwo(QWidget *parent = nullptr);

    OnboardingCardButton *oneButton = nullptr;
    OnboardingCardButton *twoButton = nullptr;
    OnboardingCardButton *threeButton = nullptr;
    QLabel *oneTitleLable = nullptr;
    QLabel *oneSubLable = nullptr;
    QLabel *twoTitleLable = nullptr;
    QLabel *twoSublabel = nullptr;
    QLabel *threeLable = nullptr;
    QLabel *threeSublabel = nullptr;

    // Called with the chosen option's number ("1", "2" or "3").
    std::function<void(const QString &)> twoViewBlock;

    void oneButtonClick() { choose(0); }
    void twoButtonClick() { choose(1); }
    void threeButtonClick() { choose(2); }

private:
    void applyLook() override;
    void reportChoice(int index) override;
    void layoutOptions() override;

    QList<QLabel *> m_titles;
    QList<QLabel *> m_subs;
};
