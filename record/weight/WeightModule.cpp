#include "record/weight/WeightModule.h"

#include "core/ScreenRegistry.h"

void registerWeightScreens()
{
}
