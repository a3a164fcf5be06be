#pragma once

#include <QObject>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QVariantMap>
#include <QWidget>
#include <functional>
#include <memory>

// The advertisement mediation client: creates, loads and shows advertisements and tells an event
// receiver what happens to them. The app talks to it only through core/AdManager.

enum class MediationAdKind { Splash, Banner, RewardedVideo, Interstitial };

enum class MediationEvent {
    Loaded,
    LoadFailed,
    WillBecomeVisible,
    ShowFailed,
    Clicked,
    Closed,
    WillPresentFullScreen,
    WillDismissFullScreen,
    CountdownToZero,
    PlayFinished,
    ZoomOutClicked,
    ZoomOutClosed,
    ZoomOutPresentFullScreen,
    ZoomOutDismissFullScreen,
    VideoDownloaded,
    Skipped,
    ServerRewardSucceeded,
    RenderFailed,
};

// Fallback record for a network to use when the mediation configuration is missing.
struct MediationFallbackData
{
    int adnType = 0;
    QString appID;
    QString appKey;
    QString slotID;
};

// One advertisement. Created by the client; whoever keeps it alive owns it.
class MediationAd final : public QObject
{
    Q_OBJECT
public:
    MediationAd(MediationAdKind kind, const QString &slot, quint64 serial)
        : m_kind(kind), m_slot(slot), m_serial(serial)
    {
    }

    MediationAdKind kind() const { return m_kind; }
    QString slot() const { return m_slot; }
    // Unique for the whole run, never reused (the manager's map key).
    quint64 serial() const { return m_serial; }

    QSize size;                      // banners and interstitials
    qint64 refreshSeconds = 0;       // banners; 0 = none
    QString userID;                  // rewarded videos
    double toleratedLoadSeconds = 0; // splash
    bool zoomOutAllowed = false;     // splash
    QPointer<QWidget> presenter;     // screen the advertisement presents from
    MediationFallbackData fallback;  // splash
    bool hasFallback = false;

private:
    MediationAdKind m_kind;
    QString m_slot;
    quint64 m_serial;
};

struct MediationEventInfo
{
    QString error;          // failures
    QPointer<QWidget> view; // banner view on load; zoom-out view for zoom-out events
    QVariantMap rewardInfo; // server reward
    bool verified = false;  // server reward
};

class MediationEventReceiver
{
public:
    virtual ~MediationEventReceiver() = default;
    virtual void mediationEvent(MediationAd *ad, MediationEvent event, const MediationEventInfo &info) = 0;
};

class AdMediationClient
{
public:
    virtual ~AdMediationClient() = default;

    virtual void setAppID(const QString &appID) = 0;
    virtual QString appID() const = 0;

    // The caller owns the returned advertisement; destroying it ends its events.
    virtual std::unique_ptr<MediationAd> createSplash(const QString &slot, QWidget *presenter,
                                                      MediationEventReceiver *receiver, double toleratedLoadSeconds,
                                                      bool zoomOutAllowed) = 0;
    virtual std::unique_ptr<MediationAd> createBanner(const QString &slot, QWidget *presenter, const QSize &size,
                                                      qint64 refreshSeconds, MediationEventReceiver *receiver) = 0;
    virtual std::unique_ptr<MediationAd> createRewardedVideo(const QString &slot, const QString &userID,
                                                             MediationEventReceiver *receiver) = 0;
    virtual std::unique_ptr<MediationAd> createInterstitial(const QString &slot, const QSize &size,
                                                            MediationEventReceiver *receiver) = 0;

    virtual void load(MediationAd *ad) = 0;
    // Shows a loaded splash over the whole window.
    virtual void showSplash(MediationAd *ad, QWidget *window) = 0;
    virtual void showFullScreen(MediationAd *ad, QWidget *presenter) = 0; // rewarded video, interstitial
    // False when the data is refused.
    virtual bool setUserData(MediationAd *ad, const MediationFallbackData &data) = 0;
    // The closed splash's small view and its suggested size, or null when the network offers none.
    // The view is created without a parent; the caller places and owns it.
    virtual QWidget *zoomOutView(MediationAd *ad, QSize *suggestedSize) = 0;
    // Removes everything the advertisement shows; no events follow.
    virtual void destroy(MediationAd *ad) = 0;

    virtual bool hasConfig() const = 0;
    virtual void callWhenConfigArrives(QObject *context, std::function<void()> arrived) = 0;

    // The stand-in unless a test installed another (caller keeps ownership; null restores).
    static AdMediationClient &shared();
    static void setShared(AdMediationClient *client);

protected:
    static quint64 nextSerial();
};
