#pragma once

#include <QString>

// The six questionnaire steps: question, background picture, step label and progress.
class OnboardingSteps final
{
public:
    OnboardingSteps() = delete;

    static constexpr int kCount = 6;
    static constexpr int kGoal = 0;
    static constexpr int kKnowledge = 1;
    static constexpr int kSex = 2;
    static constexpr int kHeight = 3;
    static constexpr int kCurrentWeight = 4;
    static constexpr int kTargetWeight = 5;

    // Steps outside 0..5 give "" (and the bounds for progress).
    static QString title(int step);
    static QString backgroundImage(int step);
    // "第1步1/6" for the first step.
    static QString stepLabel(int step);
    // (step + 1) x 0.17, never more than full.
    static double progress(int step);
};
