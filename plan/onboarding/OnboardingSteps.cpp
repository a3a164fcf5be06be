/*
 * Looks up the texts, pictures and progress of a questionnaire step by its index, without any
 * state. The lookups that return text check the range first, while progress clamps its result
 * instead.
 */
#include "plan/onboarding/OnboardingSteps.h"

#include <QStringList>

#include <algorithm>

namespace {
bool inRange(int step)
{
    return step >= 0 && step < OnboardingSteps::kCount;
}
} // namespace

QString OnboardingSteps::title(int step)
{
    // Needs kCount entries in the order of the step constants, because inRange checks against
    // kCount and not against the list's length.
    static const QStringList titles = {
        QStringLiteral("您想通过轻断食收获什么"),
        QStringLiteral("您对轻断食了解多少"),
        QStringLiteral("选择您的性别"),
        QStringLiteral("您的身高是"),
        QStringLiteral("您的体重是"),
        QStringLiteral("您的目标体重是"),
    };
    return inRange(step) ? titles.at(step) : QString();
}

QString OnboardingSteps::backgroundImage(int step)
{
    // The height step uses "lead_back_weight" and the weight step "lead_back_height", as drawn.
    static const QStringList images = {
        QStringLiteral("lead_back"),        QStringLiteral("lead_back"),        QStringLiteral("lead_back_sex"),
        QStringLiteral("lead_back_weight"), QStringLiteral("lead_back_height"), QStringLiteral("lead_back_mubiao"),
    };
    return inRange(step) ? images.at(step) : QString();
}

QString OnboardingSteps::stepLabel(int step)
{
    if (!inRange(step))
        return {};
    // One arg call fills both %1 markers, so step 2 gives "第3步3/6"; the 6 is fixed text and does
    // not follow kCount.
    return QStringLiteral("第%1步%1/6").arg(step + 1);
}

double OnboardingSteps::progress(int step)
{
    // Step 0 gives 0.17, and the last step gives 6 x 0.17 = 1.02, which is cut to 1.
    return std::clamp((step + 1) * 0.17, 0.0, 1.0);
}
