#pragma once

#include "core/AppNavigator.h"
#include "core/UserDefaults.h"
#include "platform/services/WeChatClient.h"

#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QVariantMap>
#include <functional>
#include <memory>

class Window;
class ViewController;

// Owns the one window for the whole run: start-up, the launch step that picks the first real
// screen, the root switchers, incoming URLs, the messenger's login answer and the push entries.
class AppDelegate final : public QObject, public AppNavigator, public WeChatResponder
{
    Q_OBJECT
public:
    explicit AppDelegate(QObject *parent = nullptr);
    ~AppDelegate() override;

    // Puts every area's screens into the registry, with a named placeholder for the missing ones.
    static void registerScreens();

    bool didFinishLaunchingWithOptions(const QVariantMap &launchOptions);
    Window *window() const { return m_window.get(); }
    QVariantMap saveOptions() const { return m_saveOptions; }

    // Root switchers.
    void gofirst() override;
    void gohome() override;
    void goplaneListViewandType(const QString &type) override;
    void goleadVc() override;
    void goIDF() override;
    void goleadResultVC() override;
    void reloadWind() override;

    // The launch step.
    void applicationLaunchingSetupWithOptions(const QVariantMap &launchOptions);
    void setPushWith(const QVariantMap &launchOptions);
    void setAnalyticsWith(const QVariantMap &launchOptions);

    // URL and universal-link entry.
    bool openURL(const QUrl &url, const QVariantMap &options);
    bool continueUserActivity(const QUrl &webpageURL);
    bool openURL(const QUrl &url, const QString &sourceApplication, const QVariant &annotation);
    // An URL that reached this instance from outside ("nomvara <url>").
    void handleIncomingUrl(const QUrl &url);
    // A second start on the same app folder asked this one to show itself.
    void bringToFront();

    // What the user-defaults store has to say (a damaged file, a disk it cannot write), each once,
    // as an alert on the window.
    void showStoreNotices();
    static QString storeNoticeText(UserDefaults::Notice notice);

    // WeChatResponder
    void onResp(const WXResponse &response) override;

    // Push entry. Presentation options use the platform's bits: badge 1, sound 2, alert 4.
    static constexpr int kPresentationAlert = 4;
    void didRegisterForRemoteNotificationsWithDeviceToken(const QByteArray &deviceToken);
    void didFailToRegisterForRemoteNotificationsWithError(const QString &error);
    void willPresentNotification(const QVariantMap &userInfo, bool remoteTrigger,
                                 std::function<void(int options)> completionHandler);
    void didReceiveNotificationResponse(const QVariantMap &userInfo, bool remoteTrigger,
                                        std::function<void()> completionHandler);
    void openSettingsForNotification();
    void didReceiveRemoteNotification(const QVariantMap &userInfo, std::function<void(int result)> completionHandler);
    void didReceiveRemoteNotification(const QVariantMap &userInfo);

    // True while a current-plan request is on its way.
    bool isLaunchStepRunning() const { return m_launchStepRunning; }

signals:
    void rootChanged();

private:
    void setRoot(ViewController *root);
    void setNavigationRoot(const QString &className, const QVariantMap &args = {});
    // gohome, the home tab made with `plan` (a current-plan reply's data) when it is not empty.
    void showTabs(const QJsonObject &plan);
    void launchStepFailed();

    std::unique_ptr<Window> m_window;
    QVariantMap m_saveOptions;
    bool m_launchStepRunning = false;
};
