#pragma once

// Puts the weight tab's screens into the ScreenRegistry; called from registerRecordScreens().
void registerWeightScreens();
