/*
 * Fills the shared screen registry with factories for the plan pages and one food view, keyed by
 * screen name. Nothing is built here: a factory creates its widget when it is run and copies the
 * texts it needs out of the argument map before handing the widget back.
 */
#include "plan/PlanModule.h"

#include "core/ui/ScreenNames.h"
#include "core/ui/ScreenRegistry.h"
#include "plan/detail/UserPlanViewController.h"
#include "plan/food/userPlanFoofTableViewCell.h"
#include "plan/list/NomvaraViewController.h"
#include "plan/problem/ProblemIdentificationViewController.h"

void registerPlanScreens()
{
    ScreenRegistry &registry = ScreenRegistry::shared();
    registry.add(ScreenNames::NomvaraViewController, [](const QVariantMap &args) {
        auto *list = new NomvaraViewController;
        // The default "0" applies only when the key is absent; a value that is present is taken as
        // its text, even an empty one.
        list->setType(args.value(QStringLiteral("type"), QStringLiteral("0")).toString());
        return list;
    });
    registry.add(ScreenNames::UserPlanViewController, [](const QVariantMap &args) {
        auto *detail = new UserPlanViewController;
        detail->setTypes(args.value(QStringLiteral("types"), QStringLiteral("0")).toString());
        detail->setIds(args.value(QStringLiteral("ids")).toString());
        return detail;
    });
    registry.add(ScreenNames::ProblemIdentificationViewController,
                 [](const QVariantMap &) { return new ProblemIdentificationViewController; });
    registry.addView(ScreenNames::userPlanFoofTableViewCell,
                     [](QWidget *parent, const QVariantMap &, std::function<void()>) {
                         return new userPlanFoofTableViewCell(parent);
                     });
}
