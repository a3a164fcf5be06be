/*
 * Stands in for the app's navigator during onboarding tests: each request to switch screens
 * becomes a string in a list, in call order, which a test can compare.
 */
#pragma once

#include "core/AppNavigator.h"

#include <QStringList>

// Records the root switches onboarding asks for instead of switching.
class OnboardingNavigator final : public AppNavigator
{
public:
    // Registers itself as the shared navigator, and the destructor clears that slot whoever holds
    // it, so keep one alive at a time.
    OnboardingNavigator() { AppNavigator::setShared(this); }
    ~OnboardingNavigator() override { AppNavigator::setShared(nullptr); }

    void gofirst() override { calls << QStringLiteral("gofirst"); }
    void gohome() override { calls << QStringLiteral("gohome"); }
    void goplaneListViewandType(const QString &type) override { calls << QStringLiteral("planList:") + type; }
    void goleadVc() override { calls << QStringLiteral("goleadVc"); }
    void goIDF() override { calls << QStringLiteral("goIDF"); }
    void goleadResultVC() override { calls << QStringLiteral("goleadResultVC"); }
    void reloadWind() override { calls << QStringLiteral("reloadWind"); }

    QStringList calls;
};
