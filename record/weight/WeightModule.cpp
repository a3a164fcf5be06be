/*
 * Registers a factory under the screen's name; each call makes a new controller and ignores the
 * parameters.
 */
#include "record/weight/WeightModule.h"

#include "core/ui/ScreenNames.h"
#include "core/ui/ScreenRegistry.h"
#include "record/weight/WeightViewController.h"

void registerWeightScreens()
{
    ScreenRegistry::shared().add(ScreenNames::WeightViewController,
                                 [](const QVariantMap &) -> ViewController * { return new WeightViewController; });
}
