#pragma once

#include "platform/services/AdMediationClient.h"

#include <QHash>
#include <QMutex>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <functional>
#include <memory>
#include <vector>

class QTimer;

// Receivers of an advertisement's load outcome. Every action is optional: the default does nothing.
class AdManagerLoadingDelegate
{
public:
    virtual ~AdManagerLoadingDelegate() = default;
    virtual void didFinishLoadingAD(MediationAd *) {}
    virtual void didFailToLoadAD(MediationAd *, const QString &) {}
};

// Receivers of the later events of an advertisement.
class AdManagerShowingDelegate : public AdManagerLoadingDelegate
{
public:
    virtual void adViewDidShow(MediationAd *) {}
    virtual void adViewDidShowFailed(MediationAd *, const QString &) {}
    virtual void adViewDidClick(MediationAd *) {}
    virtual void adViewDidClose(MediationAd *) {}
    virtual void adViewWillPresentFullScreenModal(MediationAd *) {}
    virtual void adViewWillDissmissFullScreenModal(MediationAd *) {}
    virtual void splashAdCountdownToZero(MediationAd *) {}
    virtual void splashAdExpressViewDidPlayFinish(MediationAd *, const QString &) {}
    virtual void splashZoomOutViewAdDidClick(QWidget *) {}
    virtual void splashZoomOutViewAdDidClose(QWidget *) {}
    virtual void splashZoomOutViewAdDidPresentFullScreenModal(QWidget *) {}
    virtual void splashZoomOutViewAdDidDismissFullScreenModal(QWidget *) {}
    virtual void rewardedVideoAdDidDownLoadVideo(MediationAd *) {}
    virtual void rewardedVideoAdDidSkip(MediationAd *) {}
    virtual void rewardedVideoAdServerRewardDidSucceed(MediationAd *, const QVariantMap &, bool) {}
    virtual void rewardedVideoAdDidPlayFinish(MediationAd *, const QString &) {}
    virtual void interstitialAdViewRenderFail(MediationAd *, const QString &) {}
};

// The one object through which the app talks to the advertisement mediation client. Per
// advertisement it keeps one result callback, fired at most once with the first load outcome, and
// one delegate for the later events. Delegates are QObjects that also derive from one of the
// delegate classes above; they are held weakly, so a deleted screen is never called.
class AdManager final : public QObject, public MediationEventReceiver
{
    Q_OBJECT
public:
    using ResultBlock = std::function<void(bool success, MediationAd *ad, QWidget *extra)>;

    // The process's manager, over the shared mediation client.
    static AdManager &manager();
    // A separate manager (tests); null client means the shared one, looked up on every use.
    explicit AdManager(AdMediationClient *client = nullptr);
    ~AdManager() override;

    static void setLogEnabled(bool enabled);
    static MediationFallbackData fallbackSplashUserData();
    static MediationFallbackData fallbackSplashUserDataType3();
    static MediationFallbackData fallbackSplashUserDataType7();
    static QString defaultSplashSlot();
    static QString defaultBannerSlot();
    // The keychain device identifier (the rewarded video's user).
    static QString getUUIDByKeyChain();

    void startWithAppID(const QString &appID);

    // The returned advertisements belong to the manager; keep them in a QPointer.
    MediationAd *loadSplashADWithResultBlock(ResultBlock resultBlock, QObject *delegate);
    MediationAd *loadSplashADWithPlacementID(const QString &slot, ResultBlock resultBlock, QObject *delegate);
    void showSplashAD(MediationAd *splashAd, QWidget *window);
    void setUserData(const MediationFallbackData &data, MediationAd *splashAd);

    MediationAd *loadBanner_600_260ADWithPlacementID(const QString &slot, QWidget *rootVC, int width,
                                                     ResultBlock resultBlock, QObject *delegate);
    MediationAd *loadBanner_690_388ADWithPlacementID(const QString &slot, QWidget *rootVC, int width,
                                                     ResultBlock resultBlock, QObject *delegate);
    MediationAd *loadBanner_690_388ADWithRootVC(QWidget *rootVC, int width, ResultBlock resultBlock, QObject *delegate);
    MediationAd *loadBannerADWithPlacementID(const QString &slot, QWidget *rootVC, const QSize &size,
                                             qint64 refreshTime, ResultBlock resultBlock, QObject *delegate);
    MediationAd *loadRewardedVideoADWithPlacementID(const QString &slot, ResultBlock resultBlock, QObject *delegate);
    void showRewardedVideoAD(MediationAd *ad, QWidget *rootVC);
    MediationAd *loadInterstitialADWithPlacementID(const QString &slot, const QSize &size, ResultBlock resultBlock,
                                                   QObject *delegate);
    void showInterstitialAD(MediationAd *ad, QWidget *rootVC);

    void addResultBlock(ResultBlock resultBlock, MediationAd *ad);
    void removeResultBlock(MediationAd *ad);
    void registerDelegate(QObject *delegate, MediationAd *ad);
    void unRegisterDelegate(QObject *delegate, MediationAd *ad);
    static QString objectKey(const MediationAd *ad);

    void showZoomOutView(MediationAd *splashAd);
    MediationAd *zoomOutAd() const { return m_zoomOutAd.get(); }
    QWidget *zoomOutView() const { return m_zoomOutView; }
    int liveAdCount() const { return int(m_adArr.size()); }

    // A splash that has not answered within this time counts as failed to load; a shown splash
    // that has not closed within the show limit is closed. The timers call these slots.
    static constexpr int kSplashLoadLimitMs = 5500;
    static constexpr int kSplashShowLimitMs = 12000;
    void splashLoadLimitReached(MediationAd *ad);
    void splashShowLimitReached(MediationAd *ad);

    void mediationEvent(MediationAd *ad, MediationEvent event, const MediationEventInfo &info) override;

private:
    AdMediationClient &client() const;
    MediationAd *keep(std::unique_ptr<MediationAd> ad, ResultBlock resultBlock, QObject *delegate);
    std::unique_ptr<MediationAd> takeFromAdArr(MediationAd *ad);
    ResultBlock takeResultBlock(MediationAd *ad);
    AdManagerShowingDelegate *showingDelegate(MediationAd *ad);
    AdManagerLoadingDelegate *loadingDelegate(MediationAd *ad);
    void loadOutcome(MediationAd *ad, bool success, const MediationEventInfo &info);
    void splashClosed(MediationAd *ad);
    void startLimit(QHash<quint64, QTimer *> &timers, MediationAd *ad, int ms, void (AdManager::*slot)(MediationAd *));
    void stopLimit(QHash<quint64, QTimer *> &timers, MediationAd *ad);

    AdMediationClient *m_client;
    QHash<QString, ResultBlock> m_resultBlockDictionary;
    QHash<QString, QPointer<QObject>> m_delegateDictionary;
    std::vector<std::unique_ptr<MediationAd>> m_adArr;
    QMutex m_blockLock;
    QMutex m_delegateLock;
    std::unique_ptr<MediationAd> m_zoomOutAd;
    QPointer<QWidget> m_zoomOutView;
    QSet<quint64> m_loadDecided;
    QHash<quint64, QTimer *> m_loadLimits;
    QHash<quint64, QTimer *> m_showLimits;
};
