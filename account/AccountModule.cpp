/*
 * Registers a factory for each of six account screens under its screen name, so that code holding
 * only the name can have the screen built. Each factory ignores the parameter map and makes a new
 * screen.
 */
#include "account/AccountModule.h"

#include "account/CancellationViewController.h"
#include "account/MeViewController.h"
#include "account/QuestionViewController.h"
#include "account/loginAkeyViewController.h"
#include "account/loginPhoneViewController.h"
#include "account/loginWXViewController.h"
#include "core/ui/ScreenNames.h"
#include "core/ui/ScreenRegistry.h"

void registerAccountScreens()
{
    ScreenRegistry &registry = ScreenRegistry::shared();
    // MeViewController creates the login, question and cancellation pages directly with new, so
    // set-up added to one of these factories would not reach the pages opened from there.
    registry.add(ScreenNames::MeViewController, [](const QVariantMap &) { return new MeViewController; });
    registry.add(ScreenNames::loginAkeyViewController, [](const QVariantMap &) { return new loginAkeyViewController; });
    registry.add(ScreenNames::loginWXViewController, [](const QVariantMap &) { return new loginWXViewController; });
    registry.add(ScreenNames::loginPhoneViewController,
                 [](const QVariantMap &) { return new loginPhoneViewController; });
    registry.add(ScreenNames::QuestionViewController, [](const QVariantMap &) { return new QuestionViewController; });
    registry.add(ScreenNames::CancellationViewController,
                 [](const QVariantMap &) { return new CancellationViewController; });
}
