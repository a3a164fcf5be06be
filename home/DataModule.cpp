#include "home/DataModule.h"

#include "core/ScreenRegistry.h"

void registerDataScreens()
{
}
