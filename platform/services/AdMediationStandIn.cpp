/*
 * Plays the part of an advertisement network without contacting one, steered by a JSON script
 * taken at construction. Each create call goes through track, which files the advertisement under
 * its serial together with its receiver; load and the show calls then post their outcomes through
 * timers, and send delivers them. Only a splash can load and be shown; the other kinds fail.
 * Advertisements belong to the caller and may vanish at any moment, so delayed work holds a
 * QPointer and looks the entry up again.
 */
#include "platform/services/AdMediationStandIn.h"

#include "platform/services/SplashAdStandInView.h"
#include "platform/services/ZoomOutStandInView.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTimer>

AdMediationStandIn::AdMediationStandIn() : m_script(scriptFromEnvironment()) {}

AdMediationStandIn::AdMediationStandIn(const QJsonObject &script) : m_script(script) {}

AdMediationStandIn::~AdMediationStandIn() = default;

QJsonObject AdMediationStandIn::scriptFromEnvironment()
{
    const QString path = qEnvironmentVariable("NOMVARA_AD_SCRIPT");
    if (path.isEmpty())
        return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning("NOMVARA_AD_SCRIPT: cannot read %s", qPrintable(path));
        return {};
    }
    // At most 1 MiB is read (1 << 20 bytes); a longer script is cut off there, which normally
    // leaves JSON that does not parse.
    const QJsonDocument doc = QJsonDocument::fromJson(file.read(1 << 20));
    if (!doc.isObject())
        qWarning("NOMVARA_AD_SCRIPT: %s is not a JSON object", qPrintable(path));
    return doc.object();
}

std::unique_ptr<MediationAd> AdMediationStandIn::track(std::unique_ptr<MediationAd> ad,
                                                       MediationEventReceiver *receiver)
{
    Entry e;
    e.ad = ad.get();
    e.receiver = receiver;
    m_entries.insert(ad->serial(), e);
    // Forget the advertisement when its owner drops it.
    const quint64 serial = ad->serial();
    // The lambda takes the serial instead of the pointer: destroyed is emitted from the QObject
    // destructor, when the MediationAd part is already gone.
    connect(ad.get(), &QObject::destroyed, this, [this, serial] {
        auto it = m_entries.find(serial);
        if (it == m_entries.end())
            return;
        if (it->view)
            it->view->deleteLater();
        m_entries.erase(it);
    });
    return ad;
}

// Returns null for a null, untracked or vanished advertisement. The argument must be alive or
// null, since its serial is read. Use the result before calling send: the receiver may drop the
// advertisement there, which erases the entry.
AdMediationStandIn::Entry *AdMediationStandIn::entry(MediationAd *ad)
{
    if (!ad)
        return nullptr;
    auto it = m_entries.find(ad->serial());
    return it == m_entries.end() || !it->ad ? nullptr : &*it;
}

void AdMediationStandIn::send(MediationAd *ad, MediationEvent event, const MediationEventInfo &info)
{
    if (Entry *e = entry(ad); e && e->receiver)
        e->receiver->mediationEvent(ad, event, info);
}

std::unique_ptr<MediationAd> AdMediationStandIn::createSplash(const QString &slot, QWidget *presenter,
                                                              MediationEventReceiver *receiver,
                                                              double toleratedLoadSeconds, bool zoomOutAllowed)
{
    auto ad = std::make_unique<MediationAd>(MediationAdKind::Splash, slot, nextSerial());
    ad->presenter = presenter;
    ad->toleratedLoadSeconds = toleratedLoadSeconds;
    ad->zoomOutAllowed = zoomOutAllowed;
    return track(std::move(ad), receiver);
}

std::unique_ptr<MediationAd> AdMediationStandIn::createBanner(const QString &slot, QWidget *presenter,
                                                              const QSize &size, qint64 refreshSeconds,
                                                              MediationEventReceiver *receiver)
{
    auto ad = std::make_unique<MediationAd>(MediationAdKind::Banner, slot, nextSerial());
    ad->presenter = presenter;
    ad->size = size;
    ad->refreshSeconds = refreshSeconds;
    return track(std::move(ad), receiver);
}

std::unique_ptr<MediationAd> AdMediationStandIn::createRewardedVideo(const QString &slot, const QString &userID,
                                                                     MediationEventReceiver *receiver)
{
    auto ad = std::make_unique<MediationAd>(MediationAdKind::RewardedVideo, slot, nextSerial());
    ad->userID = userID;
    return track(std::move(ad), receiver);
}

std::unique_ptr<MediationAd> AdMediationStandIn::createInterstitial(const QString &slot, const QSize &size,
                                                                    MediationEventReceiver *receiver)
{
    auto ad = std::make_unique<MediationAd>(MediationAdKind::Interstitial, slot, nextSerial());
    ad->size = size;
    return track(std::move(ad), receiver);
}

void AdMediationStandIn::load(MediationAd *ad)
{
    if (!entry(ad))
        return;
    // Only the splash can be scripted to fill; everything else has no fill here.
    const bool scripted = ad->kind() == MediationAdKind::Splash;
    const QString outcome =
        scripted ? m_script.value(QStringLiteral("load")).toString(QStringLiteral("fail")) : QStringLiteral("fail");
    // With "hang" no event follows at all; any other word than "success" ends in LoadFailed.
    if (outcome == QLatin1String("hang"))
        return;
    // Negative delays count as 0. Even then the event comes from the event loop, after load has
    // returned.
    const int delay = scripted ? qMax(0, m_script.value(QStringLiteral("loadDelayMs")).toInt(0)) : 0;
    QPointer<MediationAd> guard(ad);
    QTimer::singleShot(delay, this, [this, guard, outcome] {
        if (!guard)
            return;
        if (outcome == QLatin1String("success")) {
            if (Entry *e = entry(guard))
                e->loaded = true;
            send(guard, MediationEvent::Loaded);
        } else {
            MediationEventInfo info;
            info.error = QStringLiteral("no fill");
            send(guard, MediationEvent::LoadFailed, info);
        }
    });
}

void AdMediationStandIn::showSplash(MediationAd *ad, QWidget *window)
{
    Entry *e = entry(ad);
    if (!e)
        return;
    // A splash that is not loaded, has no window or is scripted to fail gets ShowFailed through
    // the event loop, after this call has returned.
    if (!e->loaded || !window || m_script.value(QStringLiteral("show")).toString() == QLatin1String("fail")) {
        QPointer<MediationAd> guard(ad);
        QTimer::singleShot(0, this, [this, guard] {
            MediationEventInfo info;
            info.error = QStringLiteral("show failed");
            send(guard, MediationEvent::ShowFailed, info);
        });
        return;
    }
    auto *view = new SplashAdStandInView(m_script.value(QStringLiteral("countdownSeconds")).toInt(5), window);
    view->setGeometry(window->rect());
    view->show();
    view->raise();
    e->view = view;
    QPointer<MediationAd> guard(ad);
    // Skip, click and countdown all end in closeSplash. The receiver may drop the advertisement
    // while it handles Clicked or CountdownToZero; guard is null then and the close does nothing.
    connect(view, &SplashAdStandInView::skipped, this, [this, guard] { closeSplash(guard); });
    connect(view, &SplashAdStandInView::clicked, this, [this, guard] {
        send(guard, MediationEvent::Clicked);
        // The landing page would open and close here; the splash ends with it.
        closeSplash(guard);
    });
    connect(view, &SplashAdStandInView::countdownReachedZero, this, [this, guard] {
        send(guard, MediationEvent::CountdownToZero);
        closeSplash(guard);
    });
    // The network reports visibility once the view is up, never inside the show call.
    QTimer::singleShot(0, this, [this, guard] { send(guard, MediationEvent::WillBecomeVisible); });

    const QJsonArray events = m_script.value(QStringLiteral("events")).toArray();
    // Every delay counts from this call, not from the entry before it: click at 200 and close at
    // 500 send Clicked after about 200 ms and Closed after about 500. A scripted click or
    // countdown sends its event alone and leaves the splash open, unlike the same signal from the
    // view; unknown names do nothing.
    for (const QJsonValue &value : events) {
        const QJsonObject event = value.toObject();
        const QString name = event.value(QStringLiteral("event")).toString();
        QTimer::singleShot(qMax(0, event.value(QStringLiteral("afterMs")).toInt(0)), this, [this, guard, name] {
            if (!guard)
                return;
            if (name == QLatin1String("click"))
                send(guard, MediationEvent::Clicked);
            else if (name == QLatin1String("countdown"))
                send(guard, MediationEvent::CountdownToZero);
            else if (name == QLatin1String("close"))
                closeSplash(guard);
        });
    }
}

// Several paths can meet here, such as a skip and a scripted close. The flag lets Closed go out
// once per advertisement, and it is set before send so that a nested call finds it.
void AdMediationStandIn::closeSplash(MediationAd *ad)
{
    Entry *e = entry(ad);
    if (!e || e->closed)
        return;
    e->closed = true;
    // This may run inside a signal of the view itself, so the view is deleted later and not at
    // once.
    if (e->view)
        e->view->deleteLater();
    send(ad, MediationEvent::Closed);
}

// No load outside the splash succeeds here, so the answer is a failure without looking at the
// entry.
void AdMediationStandIn::showFullScreen(MediationAd *ad, QWidget *)
{
    QPointer<MediationAd> guard(ad);
    QTimer::singleShot(0, this, [this, guard] {
        MediationEventInfo info;
        info.error = QStringLiteral("not loaded");
        send(guard, MediationEvent::ShowFailed, info);
    });
}

bool AdMediationStandIn::setUserData(MediationAd *ad, const MediationFallbackData &data)
{
    if (!entry(ad))
        return false;
    ad->fallback = data;
    ad->hasFallback = true;
    return true;
}

QWidget *AdMediationStandIn::zoomOutView(MediationAd *ad, QSize *suggestedSize)
{
    const QJsonObject zoom = m_script.value(QStringLiteral("zoomOut")).toObject();
    // An empty zoomOut object counts as none. {"width": 100} alone gives 100 x 230, as each
    // missing side takes its default.
    if (!entry(ad) || !ad->zoomOutAllowed || zoom.isEmpty())
        return nullptr;
    const QSize size(zoom.value(QStringLiteral("width")).toInt(130), zoom.value(QStringLiteral("height")).toInt(230));
    if (suggestedSize)
        *suggestedSize = size;
    auto *view = new ZoomOutStandInView;
    view->resize(size);
    QPointer<MediationAd> guard(ad);
    QPointer<QWidget> viewGuard(view);
    // Both handlers only report; a close request does not remove the view here. The view is not
    // kept in the entry, so destroy does not touch it either.
    connect(view, &ZoomOutStandInView::clicked, this, [this, guard, viewGuard] {
        MediationEventInfo info;
        info.view = viewGuard;
        send(guard, MediationEvent::ZoomOutClicked, info);
    });
    connect(view, &ZoomOutStandInView::closeRequested, this, [this, guard, viewGuard] {
        MediationEventInfo info;
        info.view = viewGuard;
        send(guard, MediationEvent::ZoomOutClosed, info);
    });
    return view;
}

void AdMediationStandIn::destroy(MediationAd *ad)
{
    Entry *e = entry(ad);
    if (!e)
        return;
    if (e->view)
        e->view->deleteLater();
    // The entry itself stays until the owner deletes the advertisement; timers still pending find
    // it but reach no receiver.
    e->receiver = nullptr;
}

void AdMediationStandIn::callWhenConfigArrives(QObject *context, std::function<void()> arrived)
{
    // If the context is destroyed first, the call is dropped; without a context it depends on this
    // client's lifetime instead.
    if (arrived)
        QTimer::singleShot(0, context ? context : this, std::move(arrived));
}

QWidget *AdMediationStandIn::splashView(MediationAd *ad) const
{
    if (!ad)
        return nullptr;
    const auto it = m_entries.constFind(ad->serial());
    return it == m_entries.constEnd() ? nullptr : it->view.data();
}
