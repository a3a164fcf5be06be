#include "record/weight/WeightModule.h"

#include "core/ScreenNames.h"
#include "core/ScreenRegistry.h"
#include "record/weight/WeightViewController.h"

void registerWeightScreens()
{
    ScreenRegistry::shared().add(ScreenNames::WeightViewController,
                                 [](const QVariantMap &) -> ViewController * { return new WeightViewController; });
}
