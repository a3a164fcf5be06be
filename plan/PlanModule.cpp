#include "plan/PlanModule.h"

#include "core/ScreenRegistry.h"
#include "plan/detail/UserPlanViewController.h"
#include "plan/list/NomvaraViewController.h"
#include "plan/problem/ProblemIdentificationViewController.h"

void registerPlanScreens()
{
    ScreenRegistry &registry = ScreenRegistry::shared();
    registry.add(QStringLiteral("NomvaraViewController"), [](const QVariantMap &args) {
        auto *list = new NomvaraViewController;
        list->setType(args.value(QStringLiteral("type"), QStringLiteral("0")).toString());
        return list;
    });
    registry.add(QStringLiteral("UserPlanViewController"), [](const QVariantMap &args) {
        auto *detail = new UserPlanViewController;
        detail->setTypes(args.value(QStringLiteral("types"), QStringLiteral("0")).toString());
        detail->setIds(args.value(QStringLiteral("ids")).toString());
        return detail;
    });
    registry.add(QStringLiteral("ProblemIdentificationViewController"),
                 [](const QVariantMap &) { return new ProblemIdentificationViewController; });
}
