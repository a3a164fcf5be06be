/*
 * Adds the three onboarding pages to the shared screen registry as factories, so a page is built
 * when its factory runs and not at registration.
 */
#include "plan/OnboardingModule.h"

#include "core/ui/ScreenNames.h"
#include "core/ui/ScreenRegistry.h"
#include "plan/onboarding/IDFViewController.h"
#include "plan/onboarding/LeadTheProblemViewController.h"
#include "plan/onboarding/leadResultsViewController.h"

void registerOnboardingScreens()
{
    ScreenRegistry &registry = ScreenRegistry::shared();
    registry.add(ScreenNames::IDFViewController, [](const QVariantMap &) { return new IDFViewController; });
    registry.add(ScreenNames::LeadTheProblemViewController,
                 [](const QVariantMap &) { return new LeadTheProblemViewController; });
    // Optional "currentW"/"targetW" texts, as the questionnaire gives them.
    registry.add(ScreenNames::leadResultsViewController, [](const QVariantMap &args) {
        // The texts are set before the page is returned, so its receiver finds them filled in; a
        // missing argument gives an empty text.
        auto *page = new leadResultsViewController;
        page->currentW = args.value(QStringLiteral("currentW")).toString();
        page->targetW = args.value(QStringLiteral("targetW")).toString();
        return page;
    });
}
