#include "record/weight/WeightModule.h"

#include "core/ScreenRegistry.h"
#include "record/weight/WeightViewController.h"

void registerWeightScreens()
{
    ScreenRegistry::shared().add(QStringLiteral("WeightViewController"),
                                 [](const QVariantMap &) -> ViewController * { return new WeightViewController; });
}
