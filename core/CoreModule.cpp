/*
 * Provides a registration function with an empty body, so calling it registers nothing.
 */
#include "core/CoreModule.h"

#include "core/ScreenRegistry.h"

void registerCoreScreens()
{
}
