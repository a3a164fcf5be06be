#include "record/RecordModule.h"

#include "core/ScreenRegistry.h"
#include "record/water/recordWaterViewController.h"
#include "record/weight/WeightModule.h"

void registerRecordScreens()
{
    ScreenRegistry &registry = ScreenRegistry::shared();
    registry.add(QStringLiteral("recordWaterViewController"),
                 [](const QVariantMap &) { return new recordWaterViewController; });
    registerWeightScreens();
}
