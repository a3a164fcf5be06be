#pragma once

#include "core/AppNavigator.h"
#include "core/ui/HUDView.h"
#include "core/ui/JKBaseNavgationController.h"
#include "core/JXNetworkingRequestManager.h"
#include "core/UserDefaults.h"
#include "platform/services/OneTapLoginClient.h"
#include "platform/services/WeChatClient.h"
#include "platform/ui/Button.h"
#include "platform/ui/Window.h"
#include "tests/support/FakeOneTap.h"
#include "tests/support/FakeService.h"
#include "tests/support/FakeWeChat.h"
#include "tests/support/RecordingFeedback.h"
#include "tests/support/RecordingNavigator.h"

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
    defaults().replaceAll({});
}

inline QStringList toasts(QWidget *window)
{
    QStringList texts;
    for (HUDView *hud : HUDView::hudsForView(window))
        texts << hud->labelText();
    return texts;
}

inline int countPath(const FakeService &service, const QByteArray &path)
{
    int count = 0;
    for (const FakeRequest &request : service.requests())
        count += request.path == path ? 1 : 0;
    return count;
}

inline FakeRequest lastTo(const FakeService &service, const QByteArray &path)
{
    const QList<FakeRequest> all = service.requests();
    for (auto it = all.crbegin(); it != all.crend(); ++it) {
        if (it->path == path)
            return *it;
    }
    return {};
}

// A window with a navigation stack whose root is `root`; the root stays at index 0.
inline JKBaseNavgationController *showInWindow(Window &window, ViewController *root)
{
    auto *nav = new JKBaseNavgationController(root);
    window.resize(375, 667);
    window.setRootViewController(nav);
    window.makeKeyAndVisible();
    window.show();
    return nav;
}

} // namespace AccountTest
