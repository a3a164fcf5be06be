#include "plan/PlanModule.h"

#include "core/ScreenRegistry.h"

void registerPlanScreens()
{
}
