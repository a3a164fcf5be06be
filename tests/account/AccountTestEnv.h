/*
 * Helpers for the account tests that reach and reset the stored defaults and put a page's stack on
 * a test window.
 */
#pragma once

#include "core/UserDefaults.h"
#include "core/ui/JKBaseNavgationController.h"
#include "platform/services/OneTapLoginClient.h"
#include "platform/services/WeChatClient.h"
#include "platform/ui/Button.h"
#include "platform/ui/Window.h"
#include "tests/support/FakeOneTap.h"
#include "tests/support/FakeWeChat.h"
#include "tests/support/ScreenTestEnv.h"
#include "tests/support/WindowToasts.h"

#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QStringList>
#include <QTest>

#include <memory>

using StringMap = QMap<QString, QString>;

namespace AccountTest {

inline UserDefaults &defaults()
{
    return UserDefaults::standardUserDefaults();
}

inline void clearDefaults()
{
    // Swaps the whole store for an empty map, so no key from an earlier test is left.
    defaults().replaceAll({});
}

// A navigation stack whose root is `root` on the shown window; the root stays at index 0.
inline JKBaseNavgationController *showInWindow(Window &window, ViewController *root)
{
    auto *nav = new JKBaseNavgationController(root);
    // The window shows the stack, and the caller gets the same pointer to push pages and read
    // count().
    window.setRootViewController(nav);
    return nav;
}

} // namespace AccountTest
