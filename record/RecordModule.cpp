#include "record/RecordModule.h"

#include "core/ScreenRegistry.h"
#include "record/weight/WeightModule.h"

void registerRecordScreens()
{
    registerWeightScreens();
}
