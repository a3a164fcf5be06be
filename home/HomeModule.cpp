#include "home/HomeModule.h"

#include "core/ui/ScreenNames.h"
#include "core/ui/ScreenRegistry.h"
#include "home/HomeViewController.h"
#include "home/recipe/TheRecipeViewController.h"

#include <QJsonObject>

void registerHomeScreens()
{
    auto &registry = ScreenRegistry::shared();
    registry.add(ScreenNames::HomeViewController, [](const QVariantMap &args) {
        auto *home = new HomeViewController;
        const QJsonObject plan = args.value(QLatin1String(HomeViewController::planArgument)).toJsonObject();
        if (!plan.isEmpty())
            home->setInitialPlan(PlanEntity(plan));
        return home;
    });
    // The meal choice needs no arguments: it shows all three meals and starts on breakfast.
    registry.add(ScreenNames::TheRecipeViewController, [](const QVariantMap &) { return new TheRecipeViewController; });
}
