#include "home/HomeModule.h"

#include "core/ScreenRegistry.h"

void registerHomeScreens()
{
}
