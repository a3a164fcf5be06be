#pragma once

#include "platform/services/AdMediationClient.h"

#include <QHash>
#include <QJsonObject>

class SplashAdStandInView;

// Stand-in for the mediation client. Without NOMVARA_AD_SCRIPT every load fails on the next turn
// of the event loop (no fill), so the start screen moves on at once. A script (a JSON file) can
// make the splash load or fail after a delay, or never answer, fail to show, count down, and
// send clicks or closes at given times after it shows; "zoomOut" offers a small view on close:
//   {"load": "success"|"fail"|"hang", "loadDelayMs": 300, "show": "success"|"fail",
//    "countdownSeconds": 5, "events": [{"afterMs": 1200, "event": "click"|"close"|"countdown"}],
//    "zoomOut": {"width": 130, "height": 230}}
class AdMediationStandIn final : public QObject, public AdMediationClient
{
    Q_OBJECT
public:
    AdMediationStandIn();
    // A script given directly (tests); replaces NOMVARA_AD_SCRIPT.
    explicit AdMediationStandIn(const QJsonObject &script);
    ~AdMediationStandIn() override;

    void setAppID(const QString &appID) override { m_appID = appID; }
    QString appID() const override { return m_appID; }

    std::unique_ptr<MediationAd> createSplash(const QString &slot, QWidget *presenter, MediationEventReceiver *receiver,
                                              double toleratedLoadSeconds, bool zoomOutAllowed) override;
    std::unique_ptr<MediationAd> createBanner(const QString &slot, QWidget *presenter, const QSize &size,
                                              qint64 refreshSeconds, MediationEventReceiver *receiver) override;
    std::unique_ptr<MediationAd> createRewardedVideo(const QString &slot, const QString &userID,
                                                     MediationEventReceiver *receiver) override;
    std::unique_ptr<MediationAd> createInterstitial(const QString &slot, const QSize &size,
                                                    MediationEventReceiver *receiver) override;

    void load(MediationAd *ad) override;
    void showSplash(MediationAd *ad, QWidget *window) override;
    void showFullScreen(MediationAd *ad, QWidget *presenter) override;
    bool setUserData(MediationAd *ad, const MediationFallbackData &data) override;
    QWidget *zoomOutView(MediationAd *ad, QSize *suggestedSize) override;
    void destroy(MediationAd *ad) override;

    bool hasConfig() const override { return true; }
    void callWhenConfigArrives(QObject *context, std::function<void()> arrived) override;

    // The splash view on screen for this advertisement, or null.
    QWidget *splashView(MediationAd *ad) const;

    // The script of NOMVARA_AD_SCRIPT; empty when unset or unreadable.
    static QJsonObject scriptFromEnvironment();

private:
    struct Entry
    {
        QPointer<MediationAd> ad;
        MediationEventReceiver *receiver = nullptr;
        QPointer<SplashAdStandInView> view;
        bool loaded = false;
        bool closed = false;
    };

    std::unique_ptr<MediationAd> track(std::unique_ptr<MediationAd> ad, MediationEventReceiver *receiver);
    void send(MediationAd *ad, MediationEvent event, const MediationEventInfo &info = {});
    void closeSplash(MediationAd *ad);
    Entry *entry(MediationAd *ad);

    QJsonObject m_script;
    QString m_appID;
    QHash<quint64, Entry> m_entries;
};
