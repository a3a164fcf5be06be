#pragma once

#include "plan/onboarding/OnboardingChoice.h"

#include <functional>

class OnboardingCardButton;
class OnboardingPicture;
class QLabel;

// The sex page: option 1 "女" reports "2", option 2 "男" reports "1"; option 1 is shown chosen at
// first, matching the "2" the answers start with.
class anserThreeView final : public OnboardingChoice
{
    Q_OBJECT
public:
    explicit anserThreeView(QWidget *parent = nullptr);

    OnboardingCardButton *oneButton = nullptr;
    OnboardingCardButton *twoButton = nullptr;
    QLabel *onelabel = nullptr;
    QLabel *twolabel = nullptr;

    std::function<void(const QString &)> threeViewBlock;

    void oneButtonCLcik() { choose(0); }
    void twoButtonClick() { choose(1); }

    static QString optionValue(int index);

private:
    void applyLook() override;
    void reportChoice(int index) override;
    void layoutOptions() override;

    QList<OnboardingPicture *> m_images;
    QList<QLabel *> m_labels;
};
