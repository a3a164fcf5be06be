/*
 * Starts the application, chooses which screen is the window's root and passes system events on to
 * the platform services. Launch registers the screens, builds the window and shows the start page;
 * the service setup and the plan request wait for reloadWind, which uses the launch options saved
 * here. The reply to that request picks the next root, and a failure leaves the current root in
 * place with a retry. Incoming links go to WeChatClient, whose response returns through onResp and
 * reaches the login pages as a notification.
 */
#include "app/AppDelegate.h"
#include "core/JXKeychainUtils.h"
#include "core/ui/StartupTrace.h"

#include "BuildSettings.h"
#include "account/AccountModule.h"
#include "app/LaunchFailureView.h"
#include "app/PlaceholderViewController.h"
#include "app/StartViewController.h"
#include "app/TabbarViewController.h"
#include "core/AppSettings.h"
#include "core/JXNetworkingRequestManager.h"
#include "core/NotificationCenter.h"
#include "core/UserDefaults.h"
#include "core/ui/AdManager.h"
#include "core/ui/CoreModule.h"
#include "core/ui/JKBaseNavgationController.h"
#include "core/ui/ScreenNames.h"
#include "core/ui/ScreenRegistry.h"
#include "home/DataModule.h"
#include "home/HomeApi.h"
#include "home/HomeModule.h"
#include "home/HomeViewController.h"
#include "plan/OnboardingModule.h"
#include "plan/PlanModule.h"
#include "platform/services/AnalyticsClient.h"
#include "platform/services/KeepAwake.h"
#include "platform/services/KeyboardManager.h"
#include "platform/services/OneTapLoginClient.h"
#include "platform/services/PushClient.h"
#include "platform/services/TrackingAuthorization.h"
#include "platform/ui/Alert.h"
#include "platform/ui/ScreenMetrics.h"
#include "platform/ui/Window.h"
#include "record/RecordModule.h"

#include <QTimer>

namespace {
QString setting(const char *env, const char *build)
{
    return AppSettings::value(env, build);
}
} // namespace

AppDelegate::AppDelegate(QObject *parent) : QObject(parent) {}

// Clears the shared navigator only if it is still this object, so one set in the meantime is kept.
AppDelegate::~AppDelegate()
{
    if (AppNavigator::shared() == this)
        AppNavigator::setShared(nullptr);
}

// Runs once per process, because the flag is static. Screens have to be registered before
// setNavigationRoot asks the registry for one by name.
void AppDelegate::registerScreens()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    auto &registry = ScreenRegistry::shared();
    registry.setFallback([](const QString &className) { return new PlaceholderViewController(className); });
    registerCoreScreens();
    registerHomeScreens();
    registerDataScreens();
    registerPlanScreens();
    registerOnboardingScreens();
    registerRecordScreens();
    registerAccountScreens();
    // The modules go first; these two entries only fill in for a screen that none of them has
    // registered.
    if (!registry.has(ScreenNames::StartViewController))
        registry.add(ScreenNames::StartViewController, [](const QVariantMap &) { return new StartViewController; });
    if (!registry.has(ScreenNames::TabbarViewController))
        registry.add(ScreenNames::TabbarViewController, [](const QVariantMap &) { return new TabbarViewController; });
}

// The order matters: screens and the navigator are ready before the first root is made, and the
// window exists before gofirst, since setRoot does nothing without one.
bool AppDelegate::didFinishLaunchingWithOptions(const QVariantMap &launchOptions)
{
    registerScreens();
    AppNavigator::setShared(this);
    // The keychain answers on a helper thread; by the first request it usually has.
    JXKeychainUtils::prepare();

    KeyboardManager &keyboard = KeyboardManager::shared();
    keyboard.setEnable(true);
    keyboard.setShouldResignOnTouchOutside(true);
    keyboard.setShouldToolbarUsesTextFieldTintColor(true);
    keyboard.setToolbarManageBySubviews(true);
    keyboard.setEnableAutoToolbar(true);
    keyboard.setPlaceholderFontPointSize(17);
    keyboard.setKeyboardDistanceFromTextField(10);

    // Kept for reloadWind, which runs the rest of the setup with the same options, on a retry too.
    m_saveOptions = launchOptions;
    m_window = std::make_unique<Window>();
    m_window->resize(ScreenMetrics::size());
    AdManager::manager().startWithAppID(setting("NOMVARA_AD_APP_ID", BuildSettings::adAppId));
    StartupTrace::mark("window-made");
    m_window->makeKeyAndVisible();
    StartupTrace::mark("window-visible");
    KeepAwake::setIdleTimerDisabled(true);
    gofirst();
    // Said once the window stands; later ones as they come, after the step that caused them.
    NotificationCenter::defaultCenter().addObserver(
        this, QString::fromLatin1(KNotificationUserDefaultsNotice),
        [this](const QVariant &) { QTimer::singleShot(0, this, &AppDelegate::showStoreNotices); });
    // Picks up notices raised before the observer above was registered. It waits for the event
    // loop, so launch has returned by the time an alert appears.
    QTimer::singleShot(0, this, &AppDelegate::showStoreNotices);
    return true;
}

// The switch has no default, so a compiler can warn when a new notice is added without a text. A
// value outside the enum gives an empty string.
QString AppDelegate::storeNoticeText(UserDefaults::Notice notice)
{
    switch (notice) {
    case UserDefaults::Notice::Damaged:
        return QStringLiteral("本地数据文件已损坏，已读取其中能读取的内容，损坏的文件已另存一份。");
    case UserDefaults::Notice::CannotSave:
        return QStringLiteral("无法保存数据（磁盘已满或无法写入），本次的更改在退出后会丢失。");
    case UserDefaults::Notice::CannotUse:
        return QStringLiteral("无法使用本地数据文件，本次的更改在退出后会丢失。");
    }
    return {};
}

// Without a window the notices are not taken, so they are not lost to an alert that could not be
// shown.
void AppDelegate::showStoreNotices()
{
    if (!m_window)
        return;
    const QList<UserDefaults::Notice> notices = UserDefaults::standardUserDefaults().takeNotices();
    for (const UserDefaults::Notice notice : notices)
        Alert::show(QStringLiteral("提示"), storeNoticeText(notice),
                    QList<Alert::Action>{{QStringLiteral("知道了"), Alert::Style::Default, {}, {}}}, {},
                    m_window.get());
}

// showNormal brings back a minimised window, raise puts it above the others, and activateWindow
// asks for the keyboard focus.
void AppDelegate::bringToFront()
{
    if (!m_window)
        return;
    m_window->showNormal();
    m_window->raise();
    m_window->activateWindow();
}

// Every change of root made here passes through this method. rootChanged is emitted after the
// window has the new root, so listeners already see it.
void AppDelegate::setRoot(ViewController *root)
{
    if (!m_window || !root)
        return;
    m_window->setRootViewController(root);
    emit rootChanged();
}

void AppDelegate::setNavigationRoot(const QString &className, const QVariantMap &args)
{
    ViewController *screen = ScreenRegistry::shared().create(className, args);
    // A second net beneath the registry's fallback: whatever the name, the navigation controller
    // gets a real screen.
    if (!screen)
        screen = new PlaceholderViewController(className);
    setRoot(new JKBaseNavgationController(screen));
}

void AppDelegate::gofirst()
{
    setRoot(new JKBaseNavgationController(new StartViewController));
}

void AppDelegate::gohome()
{
    showTabs(QJsonObject());
}

// An empty plan, as gohome passes, opens the tabs without home arguments. Otherwise the plan is
// handed over before the tabs become the root, so the home tab can start from it.
void AppDelegate::showTabs(const QJsonObject &plan)
{
    auto *tabs = new TabbarViewController;
    if (!plan.isEmpty())
        tabs->setHomeArguments({{QLatin1String(HomeViewController::planArgument), plan}});
    setRoot(tabs);
    if (m_window)
        m_window->makeKeyAndVisible();
    StartupTrace::mark("tabs-made");
}

void AppDelegate::goplaneListViewandType(const QString &type)
{
    setNavigationRoot(ScreenNames::NomvaraViewController, {{QStringLiteral("type"), type}});
}

void AppDelegate::goleadVc()
{
    setNavigationRoot(ScreenNames::LeadTheProblemViewController);
}

void AppDelegate::goIDF()
{
    setNavigationRoot(ScreenNames::IDFViewController);
}

void AppDelegate::goleadResultVC()
{
    setNavigationRoot(ScreenNames::leadResultsViewController);
}

// Also the retry after a failed launch step. It repeats the whole service setup, not just the plan
// request.
void AppDelegate::reloadWind()
{
    applicationLaunchingSetupWithOptions(m_saveOptions);
}

void AppDelegate::applicationLaunchingSetupWithOptions(const QVariantMap &launchOptions)
{
    setPushWith(launchOptions);
    setAnalyticsWith(launchOptions);
    OneTapLoginClient::shared().setAuthSDKInfo(setting("NOMVARA_ONETAP_KEY", BuildSettings::oneTapKey),
                                               [](const QVariantMap &) {});
    WeChatClient::shared().registerApp(setting("NOMVARA_WECHAT_APP_ID", BuildSettings::wechatAppId),
                                       AppSettings::universalLink());

    StartupTrace::mark("launch-request");
    // Set before the request goes out, so that a callback arriving at once is not overwritten.
    // Each of the three callbacks clears it before it changes the screen.
    m_launchStepRunning = true;
    // The code picks the root. A running plan opens the tabs, whose home tab shows this reply's
    // clock at once and asks for the plan again as it appears.
    HomeApi::currentPlan(
        this,
        [this](const PlanEntity &plan) {
            m_launchStepRunning = false;
            StartupTrace::mark("launch-reply");
            showTabs(plan.dictionary());
        },
        [this](qint64) {
            // The code's value is not looked at: whichever code comes back, the plan list opens
            // with type "0".
            m_launchStepRunning = false;
            goplaneListViewandType(QStringLiteral("0"));
        },
        [this] {
            m_launchStepRunning = false;
            launchStepFailed();
        });
}

// Shows the failure in one of two places. If the start page is on top it displays the failure
// itself; over any other root a LaunchFailureView covers the window.
void AppDelegate::launchStepFailed()
{
    // The current root stays; the user is told and can try again.
    if (!m_window)
        return;
    // The retry block is handed to a view and may be called later, so it must cope with a delegate
    // that is gone.
    QPointer<AppDelegate> self(this);
    auto retry = [self] {
        if (self)
            self->reloadWind();
    };
    ViewController *root = m_window->rootViewController();
    auto *nav = qobject_cast<NavigationController *>(root);
    // nav is null when the root is not a navigation controller, for example the tabs; start is
    // then null as well and the overlay is used.
    if (auto *start = nav ? qobject_cast<StartViewController *>(nav->topViewController()) : nullptr) {
        start->showLaunchFailure(retry);
        return;
    }
    // One overlay is enough. Looking at direct children only finds the one parented to the window
    // below, so repeated failures do not stack up.
    if (m_window->findChild<LaunchFailureView *>(QString(), Qt::FindDirectChildrenOnly))
        return;
    auto *view = new LaunchFailureView(retry, m_window.get());
    view->setGeometry(m_window->rect());
    view->show();
    view->raise();
}

// Push setup finishes only in the tracking callback, because it needs the advertising identifier.
// Any status other than Authorized still sets up push, with an empty identifier.
void AppDelegate::setPushWith(const QVariantMap &launchOptions)
{
    PushClient::shared().registerForRemoteNotification(PushClient::Badge | PushClient::Sound | PushClient::Alert |
                                                       PushClient::ProvidesAppNotificationSettings);
    const QString appKey = setting("NOMVARA_PUSH_APP_KEY", BuildSettings::pushAppKey);
    // Options and key are captured by value, since the answer may come after this method has
    // returned.
    TrackingAuthorization::shared().requestTrackingAuthorization(this, [launchOptions, appKey](int status) {
        const QString advertisingId = status == TrackingAuthorization::Authorized
                                          ? TrackingAuthorization::shared().advertisingIdentifier()
                                          : QString();
        PushClient::shared().setupWithOption(launchOptions, appKey, QStringLiteral("App Store"), true, advertisingId);
    });
}

void AppDelegate::setAnalyticsWith(const QVariantMap &)
{
    // Logging is switched on before start, so that the start itself can be logged.
    AnalyticsClient::primary().setLogEnabled(true);
    AnalyticsClient::primary().start(setting("NOMVARA_ANALYTICS_KEY", BuildSettings::analyticsKey), QString());
    AnalyticsClient::secondary().start(setting("NOMVARA_ANALYTICS2_KEY", BuildSettings::analytics2Key), QString());
}

// The delegate passes itself as the receiver of WeChat's response, which is how onResp comes to be
// called.
bool AppDelegate::openURL(const QUrl &url, const QVariantMap &)
{
    return WeChatClient::shared().handleOpenURL(url, this);
}

bool AppDelegate::continueUserActivity(const QUrl &webpageURL)
{
    return WeChatClient::shared().handleOpenUniversalLink(webpageURL, this);
}

// Returning true means the link counts as handled. That holds for the keyboard's scheme, which
// needs no action, and for a link that arrives while there is no window.
bool AppDelegate::openURL(const QUrl &url, const QString &, const QVariant &)
{
    // Schemes come back lower-cased from QUrl.
    if (url.scheme().compare(QLatin1String("customKeybord"), Qt::CaseInsensitive) == 0)
        return true;
    if (!m_window)
        return true;
    return WeChatClient::shared().handleOpenURL(url, this);
}

// Web addresses are treated as universal links and all other schemes as app links. So an https
// link goes to continueUserActivity, and one with WeChat's own scheme to the three-argument
// openURL.
void AppDelegate::handleIncomingUrl(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("https") || scheme == QLatin1String("http"))
        continueUserActivity(url);
    else
        openURL(url, QString(), QVariant());
}

// Only authorisation responses matter here. On success the code travels with its state, and each
// login page lets its own WeChatAuthRequest decide whether the answer belongs to it. Any error
// code other than 0 is posted as a cancellation, with no data attached.
void AppDelegate::onResp(const WXResponse &response)
{
    if (response.type != WXResponse::Auth)
        return;
    if (response.errCode == 0) {
        const QVariantMap object{{QStringLiteral("code"), response.code},
                                 {QStringLiteral("state"), response.state},
                                 {QStringLiteral("errCode"), response.errCode}};
        NotificationCenter::defaultCenter().postNotificationName(KNotificationWXLOGIN_AUTHORIZED, object);
    } else {
        NotificationCenter::defaultCenter().postNotificationName(KNotificationWXLOGIN_USERCANCELLED);
    }
}

void AppDelegate::didRegisterForRemoteNotificationsWithDeviceToken(const QByteArray &deviceToken)
{
    PushClient::shared().registerDeviceToken(deviceToken);
}

void AppDelegate::didFailToRegisterForRemoteNotificationsWithError(const QString &) {}

// Only remote notifications are passed to the push client, but the handler is called for local
// ones too, because the system waits for that answer before it presents anything.
void AppDelegate::willPresentNotification(const QVariantMap &userInfo, bool remoteTrigger,
                                          std::function<void(int)> completionHandler)
{
    if (remoteTrigger)
        PushClient::shared().handleRemoteNotification(userInfo);
    if (completionHandler)
        completionHandler(kPresentationAlert);
}

// The handler is called whatever the trigger was, as the system expects to hear when the response
// has been dealt with.
void AppDelegate::didReceiveNotificationResponse(const QVariantMap &userInfo, bool remoteTrigger,
                                                 std::function<void()> completionHandler)
{
    if (remoteTrigger)
        PushClient::shared().handleRemoteNotification(userInfo);
    if (completionHandler)
        completionHandler();
}

void AppDelegate::openSettingsForNotification() {}

// The payload is handed over before completion is reported, because the system may suspend a
// background app soon after that.
void AppDelegate::didReceiveRemoteNotification(const QVariantMap &userInfo, std::function<void(int)> completionHandler)
{
    PushClient::shared().handleRemoteNotification(userInfo);
    if (completionHandler)
        completionHandler(0); // new data
}

void AppDelegate::didReceiveRemoteNotification(const QVariantMap &userInfo)
{
    PushClient::shared().handleRemoteNotification(userInfo);
}
