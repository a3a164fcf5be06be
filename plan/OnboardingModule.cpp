#include "plan/OnboardingModule.h"

#include "core/ScreenRegistry.h"

void registerOnboardingScreens()
{
}
