#pragma once

// Puts this area's screens into the ScreenRegistry; app/ calls it once at start-up.
void registerCoreScreens();
