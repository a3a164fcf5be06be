#pragma once

#include "core/AppNavigator.h"
#include "core/HUDView.h"
#include "core/JKBaseNavgationController.h"
#include "core/JXNetworkingRequestManager.h"
#include "core/UserDefaults.h"
#include "platform/services/OneTapLoginClient.h"
#include "platform/services/WeChatClient.h"
#include "platform/ui/Button.h"
#include "platform/ui/Window.h"
#include "tests/support/RecordingFeedback.h"
#include "tests/support/FakeService.h"
#include "tests/support/RecordingNavigator.h"

#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QStringList>
#include <QTest>

#include <memory>

// The messenger client as an installed app that records authorisation requests.
class FakeWeChat final : public WeChatClient
{
public:
    bool registerApp(const QString &, const QString &) override { return true; }
    bool isWXAppInstalled() const override { return installed; }
    void sendAuthReq(const QString &scope, const QString &state, std::function<void(bool)>) override
    {
        requests << scope + QLatin1Char('/') + state;
    }
    bool handleOpenURL(const QUrl &, WeChatResponder *) override { return false; }
    bool handleOpenUniversalLink(const QUrl &, WeChatResponder *) override { return false; }

    bool installed = true;
    QStringList requests;
};

// The carrier client: keeps the page's callbacks so a test plays the results.
class FakeOneTap final : public OneTapLoginClient
{
public:
    void setAuthSDKInfo(const QString &, Result) override {}
    void getLoginToken(double timeoutSeconds, QWidget *presenting, const QVariantMap &model,
                       std::function<void(QWidget *)> customViews, std::function<void(const OneTapPageLayout &)> layout,
                       Result completion) override
    {
        ++tokenRequests;
        timeout = timeoutSeconds;
        lastModel = model;
        page = std::make_unique<QWidget>();
        page->resize(375, 667);
        if (customViews)
            customViews(page.get());
        if (layout)
            layout({QSize(375, 667), QRect(147, 60, 80, 80), QRect(50, 320, 275, 60)});
        (void)presenting;
        result = std::move(completion);
    }
    void cancelLoginVC(bool, std::function<void()> completion) override
    {
        ++cancels;
        if (completion)
            completion();
    }
    QWidget *loginPage() const override { return page.get(); }

    void play(const QVariantMap &r) const
    {
        if (result)
            result(r);
    }

    int tokenRequests = 0;
    int cancels = 0;
    double timeout = 0;
    QVariantMap lastModel;
    std::unique_ptr<QWidget> page;
    Result result;
};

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
