#include "record/RecordModule.h"

#include "core/ScreenRegistry.h"
#include "record/RecordViewController.h"
#include "record/body/RecordBodyViewController.h"
#include "record/diet/RecordDietViewController.h"
#include "record/water/recordWaterViewController.h"
#include "record/weight/WeightModule.h"

void registerRecordScreens()
{
    ScreenRegistry &registry = ScreenRegistry::shared();
    registry.add(QStringLiteral("RecordViewController"), [](const QVariantMap &) { return new RecordViewController; });
    registry.add(QStringLiteral("recordWaterViewController"),
                 [](const QVariantMap &) { return new recordWaterViewController; });
    registry.add(QStringLiteral("RecordDietViewController"),
                 [](const QVariantMap &) { return new RecordDietViewController; });
    registry.add(QStringLiteral("RecordBodyViewController"),
                 [](const QVariantMap &) { return new RecordBodyViewController; });
    registerWeightScreens();
}
