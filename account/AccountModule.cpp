#include "account/AccountModule.h"

#include "account/CancellationViewController.h"
#include "account/MeViewController.h"
#include "account/QuestionViewController.h"
#include "account/loginAkeyViewController.h"
#include "account/loginPhoneViewController.h"
#include "account/loginWXViewController.h"
#include "core/ScreenRegistry.h"

void registerAccountScreens()
{
    ScreenRegistry &registry = ScreenRegistry::shared();
    registry.add(QStringLiteral("MeViewController"), [](const QVariantMap &) { return new MeViewController; });
    registry.add(QStringLiteral("loginAkeyViewController"),
                 [](const QVariantMap &) { return new loginAkeyViewController; });
    registry.add(QStringLiteral("loginWXViewController"),
                 [](const QVariantMap &) { return new loginWXViewController; });
    registry.add(QStringLiteral("loginPhoneViewController"),
                 [](const QVariantMap &) { return new loginPhoneViewController; });
    registry.add(QStringLiteral("QuestionViewController"),
                 [](const QVariantMap &) { return new QuestionViewController; });
    registry.add(QStringLiteral("CancellationViewController"),
                 [](const QVariantMap &) { return new CancellationViewController; });
}
