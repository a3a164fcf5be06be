/*
 * Takes the user from the logo to the first real screen. A known user goes straight to the
 * tracking request, while a new one must first agree on the consent sheet, whose choices arrive in
 * sheetChoice(). Both ways then run through requestIDFA() and addADview(), and the advertisement's
 * callbacks end in removeSplashAdView(), which moves on once. The sheet, the advertisement and the
 * failure view are held by QPointer, so each pointer turns null when its object is deleted.
 */
#include "app/StartViewController.h"
#include "core/ui/StartupTrace.h"
#include "core/ui/ViewExtensions.h"

#include "app/LaunchFailureView.h"
#include "app/StartViewAlert.h"
#include "core/AccountService.h"
#include "core/AppNavigator.h"
#include "core/AppSettings.h"
#include "core/SwitchService.h"
#include "core/UserDefaults.h"
#include "core/UserIdentity.h"
#include "core/ui/JXUtils.h"
#include "core/ui/ScreenNames.h"
#include "core/ui/ScreenRegistry.h"
#include "platform/services/TrackingAuthorization.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/Images.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PlainLabel.h"
#include "platform/ui/ScreenMetrics.h"
#include "platform/ui/Theme.h"
#include "platform/ui/Window.h"

#include <QCoreApplication>
#include <QLabel>
#include <QResizeEvent>
#include <QTimer>
#include <QVBoxLayout>

namespace {
// One handler for the whole process, made at first use. While it is empty, exitApplication() ends
// the event loop with code 0 instead.
std::function<void(int)> &exitHandler()
{
    static std::function<void(int)> handler;
    return handler;
}
} // namespace

StartViewController::StartViewController(QWidget *parent) : JKBaseViewController(parent)
{
    setObjectName(QStringLiteral("StartViewController"));
}

StartViewController::~StartViewController() = default;

// Null before the sheet is shown and again once the user has agreed. Defined here because the
// header only forward-declares the sheet, and QPointer needs the full type to cast to it.
StartViewAlert *StartViewController::alert() const
{
    return m_alert;
}

void StartViewController::setExitHandler(std::function<void(int)> handler)
{
    exitHandler() = std::move(handler);
}

// Reads the stored identifier at each call, so the answer after the splash can differ from the one
// in viewDidLoad().
bool StartViewController::isReturningUser()
{
    return !UserIdentity::uid().isEmpty();
}

void StartViewController::viewDidLoad()
{
    JKBaseViewController::viewDidLoad();
    buildLook();
    StartupTrace::mark("start-load");
    JXUtils::getIDFA();
    getVersionState();
    if (isReturningUser()) {
        requestIDFA();
        getSw();
    } else {
        // Queued, so the sheet is built after loading has returned to the event loop. With this
        // screen as context, the call is dropped if the screen is destroyed first.
        QTimer::singleShot(0, this, &StartViewController::showview);
    }
}

void StartViewController::buildLook()
{
    ViewExt::setBackgroundColor(this, Qt::white);

    auto *logo = new QLabel(this);
    logo->setPixmap(Images::pixmap(QStringLiteral("launch_logo"), QSize(88, 88), devicePixelRatioF() > 1 ? 3 : 2));
    logo->setAlignment(Qt::AlignCenter);
    auto *name = PlainLabel::make(this, Fonts::medium(22), Theme::color(Theme::Colour::TextPrimary),
                                  QStringLiteral("轻断食"), Qt::AlignCenter);
    auto *slogan = PlainLabel::make(this, Fonts::regular(14), Theme::color(Theme::Colour::TabIdle),
                                    QStringLiteral("科学断食 · 轻松瘦身"), Qt::AlignCenter);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 48);
    // The stretches share the spare height 5 to 7, which puts the block above the middle: 240
    // spare pixels give 100 above and 140 below, plus the 48 margin.
    layout->addStretch(5);
    layout->addWidget(logo);
    layout->addSpacing(16);
    layout->addWidget(name);
    layout->addSpacing(6);
    layout->addWidget(slogan);
    layout->addStretch(7);
}

// The sheet and the failure view lie over the layout, not in it, so they must be resized by hand
// to keep covering the screen.
void StartViewController::resizeEvent(QResizeEvent *event)
{
    JKBaseViewController::resizeEvent(event);
    if (m_alert)
        m_alert->setGeometry(rect());
    if (m_failure)
        m_failure->setGeometry(rect());
}

void StartViewController::getVersionState()
{
    SwitchService::shared().getVersionState();
}

void StartViewController::getSw()
{
    SwitchService::shared().getSw();
}

void StartViewController::showview()
{
    if (m_alert)
        return;
    auto *sheet = new StartViewAlert(this);
    // Falls back to the screen's measures for a side that is still zero.
    sheet->setGeometry(0, 0, width() > 0 ? width() : ScreenMetrics::width(),
                       height() > 0 ? height() : ScreenMetrics::height());
    m_alert = sheet;
    QPointer<StartViewController> self(this);
    sheet->buttonBlocl = [self](int value) {
        if (self)
            self->sheetChoice(value);
    };
    sheet->show();
    sheet->raise();
}

// The two links leave the sheet open, so the user still has to choose after reading. Refusal (tag
// 11) has no case of its own: it and any unlisted value take the default and end the app.
void StartViewController::sheetChoice(int value)
{
    switch (value) {
    case StartViewAlert::kAgreeTag:
        requestIDFA();
        break;
    case 0:
        openAgreement(QStringLiteral("/web/#/p/88d7dee5c882d0b79e04fee757ffcdb0"), QStringLiteral("用户协议"));
        break;
    case 1:
        openAgreement(QStringLiteral("/web/#/p/3f516ef82a89fa0320b6873ed501489e"), QStringLiteral("隐私政策"));
        break;
    default:
        exitApplication();
        break;
    }
}

void StartViewController::openAgreement(const QString &path, const QString &title)
{
    // Checked before the page is made, so no page is created without a stack to take it.
    NavigationController *nav = navigationController();
    if (!nav)
        return;
    ViewController *page = ScreenRegistry::shared().create(
        ScreenNames::WebViewController,
        {{QStringLiteral("url"), AppSettings::agreementUrl() + path}, {QStringLiteral("titleStr"), title}});
    if (page)
        nav->pushViewController(page, true);
}

void StartViewController::requestIDFA()
{
    JXUtils::getIDFA();
    if (m_alert) {
        m_alert->hide();
        // Agreeing calls this from the sheet's own buttonBlocl, so deleting the sheet at once
        // would destroy the function still running. It is hidden now and deleted from the event
        // loop.
        m_alert->deleteLater();
        m_alert = nullptr;
    }
    // The status is ignored: the advertisement is loaded whatever the user answers.
    TrackingAuthorization::shared().requestTrackingAuthorization(this, [this](int) { addADview(); });
}

void StartViewController::addADview()
{
    // While the IsFirst flag is off, the identifier is stored, and only if the status is
    // Authorized. The load below does not depend on that answer.
    if (!UserDefaults::standardUserDefaults().isOn(StoredKey::IsFirst)) {
        TrackingAuthorization::shared().requestTrackingAuthorization(this, [](int status) {
            if (status == TrackingAuthorization::Authorized)
                UserDefaults::standardUserDefaults().setValue(StoredKey::Idfa,
                                                              TrackingAuthorization::shared().advertisingIdentifier());
        });
    }
    AdManager::setLogEnabled(true);
    // The result block acts only on success. After a failed load, didFailToLoadAD() is what moves
    // the app on.
    m_splashAd = AdManager::manager().loadSplashADWithResultBlock(
        [](bool success, MediationAd *ad, QWidget *) {
            if (success)
                AdManager::manager().showSplashAD(ad, Window::keyWindow());
        },
        this);
    AdManager::manager().setUserData(AdManager::fallbackSplashUserData(), m_splashAd);
}

void StartViewController::removeSplashAdView()
{
    if (m_splashHandled)
        return;
    // Set before navigating, so later callbacks are ignored. A click followed by a close, for
    // instance, moves on at the click, and the close returns above.
    m_splashHandled = true;
    if (isReturningUser()) {
        if (AppNavigator *navigator = AppNavigator::shared())
            navigator->reloadWind();
        return;
    }
    NavigationController *nav = navigationController();
    ViewController *intro = ScreenRegistry::shared().create(ScreenNames::IDFViewController);
    if (!nav || !intro)
        return;
    // The introduction takes the start screen's place: with consent and splash done, going back to
    // the bare logo would leave a new user nowhere to go. This screen is deleted later (the call may
    // come from an advertisement event it is handling).
    nav->setViewControllers({intro}, false);
}

void StartViewController::didFailToLoadAD(MediationAd *, const QString &)
{
    removeSplashAdView();
}

void StartViewController::adViewDidShowFailed(MediationAd *, const QString &)
{
    removeSplashAdView();
}

// A click already counts as an outcome; the app does not wait for the advertisement to close.
void StartViewController::adViewDidClick(MediationAd *)
{
    removeSplashAdView();
}

void StartViewController::adViewDidClose(MediationAd *)
{
    removeSplashAdView();
}

void StartViewController::splashAdCountdownToZero(MediationAd *)
{
    removeSplashAdView();
}

// Being shown is no outcome, so this does not move on. It only reports the display, and only for a
// user with an identifier.
void StartViewController::adViewDidShow(MediationAd *)
{
    if (!isReturningUser())
        return;
    AccountService::reportAdShown(QStringLiteral("启动-开屏"), QStringLiteral("1"), AdManager::defaultSplashSlot());
}

void StartViewController::exitApplication()
{
    // A second refusal during the animation must not lay another curtain or end the app twice.
    if (m_exiting)
        return;
    m_exiting = true;
    // Captures nothing, so it does not depend on this screen still existing when the animation
    // ends. The handler is looked up only then.
    auto finish = [] {
        if (exitHandler())
            exitHandler()(0);
        else
            QCoreApplication::exit(0);
    };
    QWidget *window = Window::keyWindow();
    if (!window)
        window = this->window();
    if (!window) {
        finish();
        return;
    }
    // The window shrinks to nothing: a snapshot of it closes in on its centre over black.
    auto *curtain = new QWidget(window);
    curtain->setObjectName(QStringLiteral("exitApplication"));
    ViewExt::setBackgroundColor(curtain, Qt::black);
    curtain->setGeometry(window->rect());
    auto *snapshot = new QLabel(curtain);
    // Makes the picture shrink with its label; without it the label would merely crop it.
    snapshot->setScaledContents(true);
    // Grabbed while the curtain is still hidden, or the black curtain would be in the picture.
    snapshot->setPixmap(window->grab());
    snapshot->setGeometry(curtain->rect());
    curtain->show();
    curtain->raise();
    Window::setTopmost(curtain);
    // An empty rectangle at the centre: a 375 by 667 window gives the point (187, 333).
    const QRect end(window->rect().center(), QSize(0, 0));
    Animation::frame(snapshot, end, 500, finish, QEasingCurve::InOutQuad);
}

void StartViewController::showLaunchFailure(std::function<void()> retry)
{
    // While a failure view exists, a further call is ignored along with its retry function; the
    // first one stays in force.
    if (m_failure)
        return;
    auto *view = new LaunchFailureView(std::move(retry), this);
    view->setGeometry(rect());
    view->show();
    view->raise();
    m_failure = view;
}
