/*
 * Registers a factory under the web page screen's name, so that a screen can be made from the
 * registry with its address and title given as arguments.
 */
#include "core/ui/CoreModule.h"

#include "core/ui/ScreenNames.h"
#include "core/ui/ScreenRegistry.h"
#include "core/ui/WebViewController.h"

void registerCoreScreens()
{
    // Args: "url" (the page address) and "titleStr" (the header title).
    ScreenRegistry::shared().add(ScreenNames::WebViewController, [](const QVariantMap &args) -> ViewController * {
        auto *page = new WebViewController;
        page->setUrl(args.value(QStringLiteral("url")).toString());
        page->setTitleStr(args.value(QStringLiteral("titleStr")).toString());
        return page;
    });
}
