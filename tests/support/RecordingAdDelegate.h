/*
 * Appends the name of each ad callback to one list, so a test can compare a whole sequence across
 * loading, showing and the zoom-out view. The ad pointer is ignored, so events of different ads
 * share the list and cannot be told apart.
 */
#pragma once

#include "core/ui/AdManager.h"

#include <QObject>
#include <QStringList>

// Writes down every delegate action it receives, in order.
class RecordingAdDelegate final : public QObject, public AdManagerShowingDelegate
{
    Q_OBJECT
public:
    QStringList calls;
    QString lastError;
    // Not owned and not cleared when the view goes away, so compare the address rather than use
    // the view once it may be destroyed.
    QWidget *lastZoomOutView = nullptr;

    void didFinishLoadingAD(MediationAd *) override { calls << QStringLiteral("didFinishLoadingAD"); }
    void didFailToLoadAD(MediationAd *, const QString &error) override
    {
        calls << QStringLiteral("didFailToLoadAD");
        lastError = error;
    }
    void adViewDidShow(MediationAd *) override { calls << QStringLiteral("adViewDidShow"); }
    void adViewDidShowFailed(MediationAd *, const QString &) override
    {
        // The error text is dropped here: lastError holds load failures alone.
        calls << QStringLiteral("adViewDidShowFailed");
    }
    void adViewDidClick(MediationAd *) override { calls << QStringLiteral("adViewDidClick"); }
    void adViewDidClose(MediationAd *) override { calls << QStringLiteral("adViewDidClose"); }
    void splashAdCountdownToZero(MediationAd *) override { calls << QStringLiteral("splashAdCountdownToZero"); }
    void splashZoomOutViewAdDidClick(QWidget *view) override
    {
        calls << QStringLiteral("splashZoomOutViewAdDidClick");
        lastZoomOutView = view;
    }
    void splashZoomOutViewAdDidClose(QWidget *view) override
    {
        calls << QStringLiteral("splashZoomOutViewAdDidClose");
        lastZoomOutView = view;
    }
};
