/*
 * Stands in for the ad mediation layer in tests by recording what the code under test asks for and
 * letting the test play the network's part. Each create method hands the new ad to the caller and
 * keeps a guarded pointer to it with its receiver. Load, show and destroy calls only add to lists
 * the test can inspect. An event reaches a receiver only through fire, which looks the ad up among
 * the recorded creations, so the ad must come from this client.
 */
#pragma once

#include "platform/services/AdMediationClient.h"

#include <QList>
#include <QPointer>

// A mediation client that does nothing by itself: the test fires each event.
class FakeAdClient final : public AdMediationClient
{
public:
    // The ad pointer turns null when its owner deletes the ad, but the receiver is a plain pointer
    // and must still be alive when an event is fired at it.
    struct Created
    {
        QPointer<MediationAd> ad;
        MediationEventReceiver *receiver = nullptr;
    };

    void setAppID(const QString &appID) override { m_appID = appID; }
    QString appID() const override { return m_appID; }

    std::unique_ptr<MediationAd> createSplash(const QString &slot, QWidget *presenter, MediationEventReceiver *receiver,
                                              double toleratedLoadSeconds, bool zoomOutAllowed) override
    {
        auto ad = std::make_unique<MediationAd>(MediationAdKind::Splash, slot, nextSerial());
        ad->presenter = presenter;
        ad->toleratedLoadSeconds = toleratedLoadSeconds;
        ad->zoomOutAllowed = zoomOutAllowed;
        created.append({ad.get(), receiver});
        return ad;
    }
    std::unique_ptr<MediationAd> createBanner(const QString &slot, QWidget *, const QSize &size, qint64 refresh,
                                              MediationEventReceiver *receiver) override
    {
        auto ad = std::make_unique<MediationAd>(MediationAdKind::Banner, slot, nextSerial());
        ad->size = size;
        ad->refreshSeconds = refresh;
        created.append({ad.get(), receiver});
        return ad;
    }
    std::unique_ptr<MediationAd> createRewardedVideo(const QString &slot, const QString &userID,
                                                     MediationEventReceiver *receiver) override
    {
        auto ad = std::make_unique<MediationAd>(MediationAdKind::RewardedVideo, slot, nextSerial());
        ad->userID = userID;
        created.append({ad.get(), receiver});
        return ad;
    }
    std::unique_ptr<MediationAd> createInterstitial(const QString &slot, const QSize &size,
                                                    MediationEventReceiver *receiver) override
    {
        auto ad = std::make_unique<MediationAd>(MediationAdKind::Interstitial, slot, nextSerial());
        ad->size = size;
        created.append({ad.get(), receiver});
        return ad;
    }

    void load(MediationAd *ad) override { loads.append(ad); }
    void showSplash(MediationAd *ad, QWidget *window) override
    {
        shows.append(ad);
        showWindow = window;
    }
    void showFullScreen(MediationAd *ad, QWidget *) override { shows.append(ad); }
    bool setUserData(MediationAd *ad, const MediationFallbackData &data) override
    {
        ad->fallback = data;
        ad->hasFallback = true;
        return true;
    }
    QWidget *zoomOutView(MediationAd *, QSize *suggestedSize) override
    {
        // An unset size, or one such as 120x0, counts as empty: the result is null and
        // suggestedSize stays untouched.
        if (zoomOutSize.isEmpty())
            return nullptr;
        *suggestedSize = zoomOutSize;
        auto *view = new QWidget;
        lastZoomOutView = view;
        return view;
    }
    // Records the call without deleting anything; the ad lives until the holder of its unique_ptr
    // lets it go.
    void destroy(MediationAd *ad) override { destroyed.append(ad); }
    bool hasConfig() const override { return configPresent; }
    // Keeps only the latest callback and does not run it, even when configPresent is true; the
    // test calls pendingConfig itself.
    void callWhenConfigArrives(QObject *, std::function<void()> arrived) override { pendingConfig = arrived; }

    // Sends an event of the ad to its receiver, as the network would.
    void fire(MediationAd *ad, MediationEvent event, const QString &error = {}, QWidget *view = nullptr)
    {
        for (const Created &c : created)
            if (c.ad == ad && c.receiver) {
                MediationEventInfo info;
                info.error = error;
                info.view = view;
                c.receiver->mediationEvent(ad, event, info);
                // Leaving at once matters: the receiver may create another ad while handling the
                // event, and that append can move the list's storage under the loop.
                return;
            }
    }
    MediationAd *lastAd() const { return created.isEmpty() ? nullptr : created.last().ad.data(); }

    QList<Created> created;
    QList<QPointer<MediationAd>> loads;
    QList<QPointer<MediationAd>> shows;
    // Raw pointers keep their value after the ad is deleted, so they serve for comparing identity,
    // not for dereferencing.
    QList<MediationAd *> destroyed;
    QPointer<QWidget> showWindow;
    QPointer<QWidget> lastZoomOutView;
    QSize zoomOutSize;
    bool configPresent = true;
    std::function<void()> pendingConfig;

private:
    QString m_appID;
};
