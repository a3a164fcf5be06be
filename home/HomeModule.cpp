#include "home/HomeModule.h"

#include "core/ui/ScreenNames.h"
#include "core/ui/ScreenRegistry.h"
#include "home/HomeViewController.h"
#include "home/recipe/TheRecipeViewController.h"

void registerHomeScreens()
{
    auto &registry = ScreenRegistry::shared();
    registry.add(ScreenNames::HomeViewController, [](const QVariantMap &) { return new HomeViewController; });
    // The meal choice needs no arguments: it shows all three meals and starts on breakfast.
    registry.add(ScreenNames::TheRecipeViewController,
                 [](const QVariantMap &) { return new TheRecipeViewController; });
}
