/*
 * Creates advertisements through the mediation client, owns them, and turns the client's events
 * into one load result and later delegate calls. A load method passes the new ad to keep(), which
 * stores its callback, delegate and ownership, and only then has it loaded. Events come back
 * through mediationEvent: load outcomes go on to loadOutcome, a splash close to splashClosed, and
 * most others straight to the delegate. Splash ads also run under two timers, which can end a load
 * or a display without any event. Callbacks, delegates, timers and decided loads are all looked up
 * by the ad's serial.
 */
#include "core/ui/AdManager.h"

#include "BuildSettings.h"
#include "core/AppSettings.h"
#include "core/JXKeychainUtils.h"
#include "platform/ui/Animation.h"
#include "platform/ui/ScreenMetrics.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

#include <QMutexLocker>
#include <QTimer>

namespace {
// The first window's root screen: what advertisements present from.
QWidget *firstWindowRoot()
{
    const QList<Window *> windows = Window::windows();
    if (windows.isEmpty())
        return nullptr;
    ViewController *root = windows.first()->rootViewController();
    // A window without a root controller stands in for it, so null comes back only when there is
    // no window.
    return root ? static_cast<QWidget *>(root) : static_cast<QWidget *>(windows.first());
}

Window *firstWindow()
{
    const QList<Window *> windows = Window::windows();
    return windows.isEmpty() ? nullptr : windows.first();
}

QString setting(const char *env, const char *build)
{
    return AppSettings::value(env, build);
}
} // namespace

AdManager &AdManager::manager()
{
    // Never deleted, so no destructor runs at exit after the application object is gone.
    static AdManager *shared = new AdManager; // lives for the whole process
    return *shared;
}

AdManager::AdManager(AdMediationClient *client) : m_client(client) {}

AdManager::~AdManager()
{
    // Deferred deletion lets an event still being handled by the view finish. The pointer is
    // already null if the view's parent deleted it first.
    if (m_zoomOutView)
        m_zoomOutView->deleteLater();
}

AdMediationClient &AdManager::client() const
{
    return m_client ? *m_client : AdMediationClient::shared();
}

void AdManager::setLogEnabled(bool) {}

QString AdManager::defaultSplashSlot()
{
    return setting("NOMVARA_AD_SPLASH_SLOT", BuildSettings::adSplashSlot);
}

QString AdManager::defaultBannerSlot()
{
    return setting("NOMVARA_AD_BANNER_SLOT", BuildSettings::adBannerSlot);
}

MediationFallbackData AdManager::fallbackSplashUserData()
{
    return {1, setting("NOMVARA_AD_APP_ID", BuildSettings::adAppId), QString(), defaultSplashSlot()};
}

MediationFallbackData AdManager::fallbackSplashUserDataType3()
{
    return {3, QString(), QString(), defaultSplashSlot()};
}

MediationFallbackData AdManager::fallbackSplashUserDataType7()
{
    return {7, QString(), QString(), defaultSplashSlot()};
}

QString AdManager::getUUIDByKeyChain()
{
    return JXKeychainUtils::getUUIDByKeyChain();
}

void AdManager::startWithAppID(const QString &appID)
{
    client().setAppID(appID);
}

QString AdManager::objectKey(const MediationAd *ad)
{
    // The serial is never reused, unlike an address.
    return ad ? QString::number(ad->serial()) : QString();
}

void AdManager::addResultBlock(ResultBlock resultBlock, MediationAd *ad)
{
    // An empty callback is not stored; loadOutcome then takes out an empty function and skips the
    // call.
    if (!resultBlock || !ad)
        return;
    QMutexLocker lock(&m_blockLock);
    m_resultBlockDictionary.insert(objectKey(ad), std::move(resultBlock));
}

void AdManager::removeResultBlock(MediationAd *ad)
{
    if (!ad)
        return;
    QMutexLocker lock(&m_blockLock);
    m_resultBlockDictionary.remove(objectKey(ad));
}

AdManager::ResultBlock AdManager::takeResultBlock(MediationAd *ad)
{
    QMutexLocker lock(&m_blockLock);
    // take() removes the entry while returning it, so the same callback cannot be handed out
    // twice. An ad without an entry yields an empty function.
    return m_resultBlockDictionary.take(objectKey(ad));
}

void AdManager::registerDelegate(QObject *delegate, MediationAd *ad)
{
    if (!delegate || !ad)
        return;
    QMutexLocker lock(&m_delegateLock);
    // An ad has one delegate: registering again for the same serial replaces the earlier one.
    m_delegateDictionary.insert(objectKey(ad), delegate);
}

void AdManager::unRegisterDelegate(QObject *delegate, MediationAd *ad)
{
    if (!delegate || !ad)
        return;
    QMutexLocker lock(&m_delegateLock);
    m_delegateDictionary.remove(objectKey(ad));
}

AdManagerLoadingDelegate *AdManager::loadingDelegate(MediationAd *ad)
{
    QObject *delegate = nullptr;
    {
        QMutexLocker lock(&m_delegateLock);
        delegate = m_delegateDictionary.value(objectKey(ad)).data();
    }
    // QObject and the delegate interface are unrelated types, so this is a cross-cast. It gives
    // null when the object does not derive from the interface, was never registered or has been
    // deleted. The lock is already released, so the caller's use of the delegate cannot block on
    // it.
    return dynamic_cast<AdManagerLoadingDelegate *>(delegate);
}

AdManagerShowingDelegate *AdManager::showingDelegate(MediationAd *ad)
{
    // Null for a delegate that has only the loading interface: it hears load outcomes but no
    // display events.
    return dynamic_cast<AdManagerShowingDelegate *>(loadingDelegate(ad));
}

// Registers the callback and delegate before the caller starts the load, so a client that answers
// at once still finds both. The raw pointer stays valid for as long as the manager owns the ad.
// When the client made no ad, null is passed on and nothing is stored.
MediationAd *AdManager::keep(std::unique_ptr<MediationAd> ad, ResultBlock resultBlock, QObject *delegate)
{
    MediationAd *raw = ad.get();
    if (!raw)
        return nullptr;
    addResultBlock(std::move(resultBlock), raw);
    registerDelegate(delegate, raw);
    m_adArr.push_back(std::move(ad));
    return raw;
}

// Moves ownership to the caller, so the ad is destroyed when the returned pointer goes out of
// scope. Null means that the ad is not in the list, which is how splashClosed recognises a
// repeated close.
std::unique_ptr<MediationAd> AdManager::takeFromAdArr(MediationAd *ad)
{
    for (auto it = m_adArr.begin(); it != m_adArr.end(); ++it) {
        if (it->get() == ad) {
            std::unique_ptr<MediationAd> taken = std::move(*it);
            m_adArr.erase(it);
            return taken;
        }
    }
    return nullptr;
}

MediationAd *AdManager::loadSplashADWithResultBlock(ResultBlock resultBlock, QObject *delegate)
{
    return loadSplashADWithPlacementID(defaultSplashSlot(), std::move(resultBlock), delegate);
}

MediationAd *AdManager::loadSplashADWithPlacementID(const QString &slot, ResultBlock resultBlock, QObject *delegate)
{
    // The limit is held in milliseconds but passed on in seconds: 5500 / 1000.0 gives 5.5, where
    // an integer divisor would give 5.
    MediationAd *ad = keep(client().createSplash(slot, firstWindowRoot(), this, kSplashLoadLimitMs / 1000.0, true),
                           std::move(resultBlock), delegate);
    if (!ad)
        return nullptr;
    // The timer starts before the load so that an answer given inside load() can stop it. Started
    // afterwards, it would be left running for a load already decided.
    startLimit(m_loadLimits, ad, kSplashLoadLimitMs, &AdManager::splashLoadLimitReached);
    client().load(ad);
    return ad;
}

void AdManager::showSplashAD(MediationAd *splashAd, QWidget *window)
{
    if (!splashAd)
        return;
    // Started first for the same reason: a close or failure reported from inside showSplash finds
    // the timer and stops it.
    startLimit(m_showLimits, splashAd, kSplashShowLimitMs, &AdManager::splashShowLimitReached);
    client().showSplash(splashAd, window);
}

void AdManager::setUserData(const MediationFallbackData &data, MediationAd *splashAd)
{
    if (splashAd)
        client().setUserData(splashAd, data); // a refusal changes nothing
}

MediationAd *AdManager::loadBanner_600_260ADWithPlacementID(const QString &slot, QWidget *rootVC, int width,
                                                            ResultBlock resultBlock, QObject *delegate)
{
    // Multiplying before dividing keeps the ratio in whole numbers: a width of 375 gives 375 * 260
    // / 600 = 162, while 260 / 600 on its own would be 0.
    return loadBannerADWithPlacementID(slot, rootVC, QSize(width, width * 260 / 600), 0, std::move(resultBlock),
                                       delegate);
}

MediationAd *AdManager::loadBanner_690_388ADWithPlacementID(const QString &slot, QWidget *rootVC, int width,
                                                            ResultBlock resultBlock, QObject *delegate)
{
    // The fraction is cut off here too: a width of 375 gives 375 * 388 / 690 = 210.
    return loadBannerADWithPlacementID(slot, rootVC, QSize(width, width * 388 / 690), 0, std::move(resultBlock),
                                       delegate);
}

MediationAd *AdManager::loadBanner_690_388ADWithRootVC(QWidget *rootVC, int width, ResultBlock resultBlock,
                                                       QObject *delegate)
{
    return loadBanner_690_388ADWithPlacementID(defaultBannerSlot(), rootVC, width, std::move(resultBlock), delegate);
}

namespace {
// Loads now when the mediation configuration is there, else once it arrives (if the ad still lives).
void loadWhenConfigured(AdMediationClient &client, MediationAd *ad, QObject *context)
{
    if (client.hasConfig()) {
        client.load(ad);
        return;
    }
    QPointer<MediationAd> weak(ad);
    // The client is captured by reference, so it must still exist when the configuration arrives;
    // the ad is held weakly and may be gone by then.
    client.callWhenConfigArrives(context, [&client, weak] {
        if (weak)
            client.load(weak);
    });
}
} // namespace

MediationAd *AdManager::loadBannerADWithPlacementID(const QString &slot, QWidget *rootVC, const QSize &size,
                                                    qint64 refreshTime, ResultBlock resultBlock, QObject *delegate)
{
    MediationAd *ad =
        keep(client().createBanner(slot, rootVC, size, refreshTime, this), std::move(resultBlock), delegate);
    // Unlike a splash, a banner gets no time limit from the manager, so its callback waits until
    // the client reports an outcome.
    if (ad)
        loadWhenConfigured(client(), ad, this);
    return ad;
}

MediationAd *AdManager::loadRewardedVideoADWithPlacementID(const QString &slot, ResultBlock resultBlock,
                                                           QObject *delegate)
{
    MediationAd *ad =
        keep(client().createRewardedVideo(slot, getUUIDByKeyChain(), this), std::move(resultBlock), delegate);
    if (ad)
        loadWhenConfigured(client(), ad, this);
    return ad;
}

void AdManager::showRewardedVideoAD(MediationAd *ad, QWidget *rootVC)
{
    if (ad)
        client().showFullScreen(ad, rootVC);
}

MediationAd *AdManager::loadInterstitialADWithPlacementID(const QString &slot, const QSize &size,
                                                          ResultBlock resultBlock, QObject *delegate)
{
    MediationAd *ad = keep(client().createInterstitial(slot, size, this), std::move(resultBlock), delegate);
    if (ad)
        loadWhenConfigured(client(), ad, this);
    return ad;
}

void AdManager::showInterstitialAD(MediationAd *ad, QWidget *rootVC)
{
    if (ad)
        client().showFullScreen(ad, rootVC);
}

void AdManager::startLimit(QHash<quint64, QTimer *> &timers, MediationAd *ad, int ms,
                           void (AdManager::*slot)(MediationAd *))
{
    // Drops an earlier timer for the same ad, so each table holds at most one timer per ad.
    stopLimit(timers, ad);
    auto *timer = new QTimer(this);
    timer->setSingleShot(true);
    QPointer<MediationAd> weak(ad);
    // The timer belongs to the manager and can outlast the ad, hence the weak pointer. Passing the
    // handler as a member pointer lets the load and show limits share this code.
    connect(timer, &QTimer::timeout, this, [this, weak, slot] {
        if (weak)
            (this->*slot)(weak);
    });
    timers.insert(ad->serial(), timer);
    timer->start(ms);
}

void AdManager::stopLimit(QHash<quint64, QTimer *> &timers, MediationAd *ad)
{
    // take() also clears the entry, so stopping a second time does nothing. The deletion is
    // deferred because this can run inside the timer's own timeout signal, where deleting the
    // sender at once would be unsafe.
    if (QTimer *timer = timers.take(ad->serial()))
        timer->deleteLater();
}

void AdManager::splashLoadLimitReached(MediationAd *ad)
{
    // The outcome may already be known when the timer fires; the limit then has no effect.
    if (!ad || m_loadDecided.contains(ad->serial()))
        return;
    // The network never answered: stop it and report the load as failed.
    client().destroy(ad);
    MediationEventInfo info;
    info.error = QStringLiteral("load timed out");
    // From here a timeout takes the same path as a reported failure. It marks the ad as decided,
    // so a Loaded event that comes later is ignored.
    loadOutcome(ad, false, info);
}

void AdManager::splashShowLimitReached(MediationAd *ad)
{
    if (!ad)
        return;
    stopLimit(m_showLimits, ad);
    bool alive = false;
    // Only an ad still in the list is closed here. One that left it through splashClosed has had
    // its close handled, even if it lives on as the zoom-out ad.
    for (const auto &kept : m_adArr)
        alive = alive || kept.get() == ad;
    if (!alive)
        return;
    // Shown (or showing) too long without closing: take it off screen as a close.
    client().destroy(ad);
    // Once the ad is out of the list, a later Closed event finds nothing to close and is not
    // reported again. The local owner keeps the ad alive through the delegate call and destroys it
    // on return.
    std::unique_ptr<MediationAd> owned = takeFromAdArr(ad);
    if (AdManagerShowingDelegate *delegate = showingDelegate(ad))
        delegate->adViewDidClose(ad);
}

void AdManager::loadOutcome(MediationAd *ad, bool success, const MediationEventInfo &info)
{
    // The first outcome wins, whether it is the client's answer or the load limit; later ones stop
    // here.
    if (m_loadDecided.contains(ad->serial()))
        return;
    // Marked before the callback runs, so an outcome reported from inside the callback is ignored
    // as well.
    m_loadDecided.insert(ad->serial());
    stopLimit(m_loadLimits, ad);
    // Taken out under the lock, called after it.
    ResultBlock block = takeResultBlock(ad);
    // The callback may cause the ad to be deleted. The guard then turns null, and the delegate is
    // not called with a dangling pointer.
    QPointer<MediationAd> guard(ad);
    // The third argument carries the view of a loaded banner; failures and other kinds of ad pass
    // null.
    if (block)
        block(success, ad, success && ad->kind() == MediationAdKind::Banner ? info.view.data() : nullptr);
    if (!guard)
        return;
    if (AdManagerLoadingDelegate *delegate = loadingDelegate(ad)) {
        if (success)
            delegate->didFinishLoadingAD(ad);
        else
            delegate->didFailToLoadAD(ad, info.error);
    }
}

void AdManager::splashClosed(MediationAd *ad)
{
    stopLimit(m_showLimits, ad);
    // The local pointer is both the check for a repeated close and the owner of the ad for the
    // rest of the method.
    std::unique_ptr<MediationAd> owned = takeFromAdArr(ad);
    if (!owned)
        return; // already closed (or closed by the show limit)
    QSize suggested;
    QWidget *view = client().zoomOutView(ad, &suggested);
    // A view from the client means that the splash lives on as a small floating view, so the ad
    // must be kept instead of destroyed.
    if (view) {
        // There is room for one zoom-out ad. The previous one is ended at the client, and its view
        // scheduled for deletion, before both members are overwritten.
        if (m_zoomOutAd && m_zoomOutAd.get() != ad) {
            client().destroy(m_zoomOutAd.get());
            if (m_zoomOutView)
                m_zoomOutView->deleteLater();
        }
        m_zoomOutAd = std::move(owned);
        m_zoomOutView = view;
        // A default QSize is invalid, so the view keeps its own size when the client suggests
        // none.
        view->resize(suggested.isValid() ? suggested : view->size());
        showZoomOutView(ad);
    } else {
        client().destroy(ad);
    }
    // The pointer is valid after either branch, because the ad is held by m_zoomOutAd or still by
    // the local owner.
    if (AdManagerShowingDelegate *delegate = showingDelegate(ad))
        delegate->adViewDidClose(ad);
    // owned (when not kept as the zoom-out ad) is destroyed here, after the delegate ran.
}

void AdManager::showZoomOutView(MediationAd *splashAd)
{
    QWidget *view = m_zoomOutView;
    if (!splashAd || !view)
        return;
    // The window's overlay layer, so a later root switch does not delete the view under the client.
    Window *window = firstWindow();
    QWidget *root = firstWindowRoot();
    if (window)
        view->setParent(window);
    const QSize size = view->size();
    QRect start(QPoint(0, 0), size);
    // The view starts centred on the root screen and moves to the corner from there; without a
    // root it starts at the top left.
    if (root)
        start.moveCenter(root->geometry().center());
    view->setGeometry(start);
    // Changing the parent hides a widget, so it has to be shown again; raising it puts it above
    // its siblings.
    view->show();
    view->raise();
    // Leaves 16 free on the right and 100 below. On a 375 by 667 screen, a 90 by 160 view ends at
    // x = 375 - 90 - 16 = 269 and y = 667 - 160 - 100 = 407.
    const QRect end(ScreenMetrics::width() - size.width() - 16, ScreenMetrics::height() - size.height() - 100,
                    size.width(), size.height());
    Animation::frame(view, end, 250, {}, QEasingCurve::OutCubic);
}

void AdManager::mediationEvent(MediationAd *ad, MediationEvent event, const MediationEventInfo &info)
{
    if (!ad)
        return;
    // Zoom-out events are split off first because they concern the ad in m_zoomOutAd, which has
    // left the list, and because their delegate methods receive a view instead of the ad.
    const bool isZoomOutEvent = event == MediationEvent::ZoomOutClicked || event == MediationEvent::ZoomOutClosed ||
                                event == MediationEvent::ZoomOutPresentFullScreen ||
                                event == MediationEvent::ZoomOutDismissFullScreen;
    if (isZoomOutEvent) {
        // Drops late events of a zoom-out ad that has been replaced or closed.
        if (!m_zoomOutAd || m_zoomOutAd.get() != ad)
            return;
        AdManagerShowingDelegate *delegate = showingDelegate(ad);
        // The view named by the event has priority; the stored one is the fallback.
        QWidget *view = info.view ? info.view.data() : m_zoomOutView.data();
        switch (event) {
        case MediationEvent::ZoomOutClicked:
            if (delegate)
                delegate->splashZoomOutViewAdDidClick(view);
            break;
        case MediationEvent::ZoomOutPresentFullScreen:
            if (delegate)
                delegate->splashZoomOutViewAdDidPresentFullScreenModal(view);
            break;
        case MediationEvent::ZoomOutDismissFullScreen:
            if (delegate)
                delegate->splashZoomOutViewAdDidDismissFullScreenModal(view);
            break;
        default: { // closed
            if (delegate)
                delegate->splashZoomOutViewAdDidClose(view);
            // The delegate has been told by now, while the view still existed. Moving the ad out
            // empties m_zoomOutAd before destroy() runs, so a repeated close is dropped by the
            // check above; the ad itself is deleted at the end of this block.
            std::unique_ptr<MediationAd> gone = std::move(m_zoomOutAd);
            client().destroy(gone.get());
            if (m_zoomOutView)
                m_zoomOutView->deleteLater();
            m_zoomOutView = nullptr;
            break;
        }
        }
        return;
    }

    // This first switch holds what the manager must do itself. Load outcomes and a splash close
    // end here, while the remaining events go on to the delegate switch below.
    switch (event) {
    case MediationEvent::Loaded:
        loadOutcome(ad, true, info);
        return;
    case MediationEvent::LoadFailed:
        loadOutcome(ad, false, info);
        return;
    case MediationEvent::Closed:
        if (ad->kind() == MediationAdKind::Splash) {
            splashClosed(ad);
            return;
        }
        break;
    case MediationEvent::ShowFailed:
        // Without this, the limit could fire later and report a close for a splash whose failure
        // to show was already reported.
        stopLimit(m_showLimits, ad);
        break;
    default:
        break;
    }

    AdManagerShowingDelegate *delegate = showingDelegate(ad);
    if (!delegate)
        return;
    switch (event) {
    case MediationEvent::WillBecomeVisible:
        delegate->adViewDidShow(ad);
        break;
    case MediationEvent::ShowFailed:
        delegate->adViewDidShowFailed(ad, info.error);
        break;
    case MediationEvent::Clicked:
        delegate->adViewDidClick(ad);
        break;
    // Splash ads do not get this far, since splashClosed has already told their delegate.
    case MediationEvent::Closed:
        delegate->adViewDidClose(ad);
        break;
    case MediationEvent::WillPresentFullScreen:
        delegate->adViewWillPresentFullScreenModal(ad);
        break;
    case MediationEvent::WillDismissFullScreen:
        delegate->adViewWillDissmissFullScreenModal(ad);
        break;
    case MediationEvent::CountdownToZero:
        delegate->splashAdCountdownToZero(ad);
        break;
    case MediationEvent::PlayFinished:
        // One event serves two delegate methods: a rewarded video has its own, and the other kinds
        // share the splash one.
        if (ad->kind() == MediationAdKind::RewardedVideo)
            delegate->rewardedVideoAdDidPlayFinish(ad, info.error);
        else
            delegate->splashAdExpressViewDidPlayFinish(ad, info.error);
        break;
    case MediationEvent::VideoDownloaded:
        delegate->rewardedVideoAdDidDownLoadVideo(ad);
        break;
    case MediationEvent::Skipped:
        delegate->rewardedVideoAdDidSkip(ad);
        break;
    case MediationEvent::ServerRewardSucceeded:
        delegate->rewardedVideoAdServerRewardDidSucceed(ad, info.rewardInfo, info.verified);
        break;
    case MediationEvent::RenderFailed:
        delegate->interstitialAdViewRenderFail(ad, info.error);
        break;
    default:
        break;
    }
}
