#include "account/AccountModule.h"

#include "core/ScreenRegistry.h"

void registerAccountScreens()
{
}
