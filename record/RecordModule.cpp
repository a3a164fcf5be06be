#include "record/RecordModule.h"

#include "core/ScreenRegistry.h"

void registerRecordScreens()
{
}
