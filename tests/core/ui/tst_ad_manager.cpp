/*
 * Runs AdManager against a fake ad client, with the tests firing the ad network's events by hand.
 * A test loads an ad with a result callback and a delegate, fires events on it, then reads what
 * the callback, the delegate and the client recorded. The callback reports the outcome of a load
 * once, while the delegate also hears of showing, clicking and closing. The manager works through
 * a raw pointer to the client, so init() builds both afresh and cleanup() frees the manager first.
 */
#include "tests/support/FakeAdClient.h"
#include "tests/support/RecordingAdDelegate.h"

#include "core/ui/AdManager.h"
#include "platform/ui/Animation.h"
#include "platform/ui/ScreenMetrics.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

#include <QTest>

class TestAdManager final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Several tests check the screen or a freed ad straight after the call, with no wait for a
        // transition.
        Animation::setEnabled(false);
        ScreenMetrics::setScreenSize(QSize(375, 667));
    }

    void init()
    {
        client = std::make_unique<FakeAdClient>();
        manager = std::make_unique<AdManager>(client.get());
        delegate = std::make_unique<RecordingAdDelegate>();
        results.clear();
    }

    void cleanup()
    {
        // The order matters: with the client freed first, the manager would be torn down holding a
        // dangling pointer.
        manager.reset();
        client.reset();
        delegate.reset();
    }

    void fallbackDataIsFixed()
    {
        const MediationFallbackData d = AdManager::fallbackSplashUserData();
        QCOMPARE(d.adnType, 1);
        QCOMPARE(d.appID, QStringLiteral("7146091"));
        QVERIFY(d.appKey.isEmpty());
        QCOMPARE(d.slotID, QStringLiteral("847509213"));
        QCOMPARE(AdManager::fallbackSplashUserDataType3().adnType, 3);
        QCOMPARE(AdManager::fallbackSplashUserDataType7().adnType, 7);
        QVERIFY(AdManager::fallbackSplashUserDataType7().appID.isEmpty());
    }

    void splashLoadsThenClosesResultFiresOnce()
    {
        MediationAd *ad = loadSplash();
        QCOMPARE(client->loads.size(), 1);
        // The slot is the same one that fallbackSplashUserData() carries.
        QCOMPARE(ad->slot(), QStringLiteral("847509213"));
        QCOMPARE(ad->toleratedLoadSeconds, 5.5);
        QVERIFY(ad->zoomOutAllowed);

        client->fire(ad, MediationEvent::Loaded);
        client->fire(ad, MediationEvent::Loaded); // a second outcome never reaches the callback
        client->fire(ad, MediationEvent::WillBecomeVisible);
        client->fire(ad, MediationEvent::Closed);
        QCOMPARE(results, QList<bool>{true});
        // Four events give three calls, since the second Loaded is dropped for the delegate as
        // well as for the callback.
        QCOMPARE(delegate->calls, (QStringList{"didFinishLoadingAD", "adViewDidShow", "adViewDidClose"}));
        QCOMPARE(client->destroyed.size(), 1); // no zoom-out view: destroyed on close
        QCOMPARE(manager->liveAdCount(), 0);
    }

    void splashFailsToLoad()
    {
        MediationAd *ad = loadSplash();
        // The event's text reaches the delegate as the error, while the callback only learns
        // false.
        client->fire(ad, MediationEvent::LoadFailed, QStringLiteral("no fill"));
        QCOMPARE(results, QList<bool>{false});
        QVERIFY(extras.at(0) == nullptr);
        QCOMPARE(delegate->calls, QStringList{"didFailToLoadAD"});
        QCOMPARE(delegate->lastError, QStringLiteral("no fill"));
    }

    void eventsAreRoutedToTheirOwnDelegate()
    {
        RecordingAdDelegate other;
        MediationAd *first = loadSplash();
        MediationAd *second = manager->loadSplashADWithResultBlock({}, &other);
        QVERIFY(AdManager::objectKey(first) != AdManager::objectKey(second));
        // The events arrive in the reverse order of loading, so a manager that remembered only its
        // latest delegate would fail here.
        client->fire(second, MediationEvent::Clicked);
        client->fire(first, MediationEvent::CountdownToZero);
        QCOMPARE(other.calls, QStringList{"adViewDidClick"});
        QCOMPARE(delegate->calls, QStringList{"splashAdCountdownToZero"});
    }

    // A key that came back could tie a late event of a freed ad to a newer one.
    void keysAreNeverReused()
    {
        QSet<QString> keys;
        for (int i = 0; i < 50; ++i) {
            auto ad = client->createSplash(QStringLiteral("s"), nullptr, nullptr, 0, false);
            QVERIFY(!keys.contains(AdManager::objectKey(ad.get())));
            keys.insert(AdManager::objectKey(ad.get()));
        } // each ad is freed here, so an address-based key would repeat
    }

    void deletedDelegateIsNeverCalled()
    {
        MediationAd *ad = loadSplash();
        // The delegate dies while its ad is still loading, so the manager has to notice that by
        // itself before each call.
        delegate.reset();
        client->fire(ad, MediationEvent::Loaded);
        client->fire(ad, MediationEvent::Clicked);
        client->fire(ad, MediationEvent::Closed);
        QCOMPARE(results, QList<bool>{true}); // the result callback still runs
    }

    void nullCallbackAndDelegateAreNotStored()
    {
        // Uses neither loadSplash() nor its callback. What counts is that both events pass without
        // calling an empty function or a null delegate.
        MediationAd *ad = manager->loadSplashADWithResultBlock({}, nullptr);
        client->fire(ad, MediationEvent::LoadFailed);
        client->fire(ad, MediationEvent::Clicked);
        QVERIFY(results.isEmpty());
    }

    void loadLimitCountsAsFailureOnce()
    {
        MediationAd *ad = loadSplash();
        // Calls the limit handler directly, so no real time has to pass. Reaching the limit
        // settles the load as failed and gives up the ad.
        manager->splashLoadLimitReached(ad);
        QCOMPARE(results, QList<bool>{false});
        QCOMPARE(delegate->calls, QStringList{"didFailToLoadAD"});
        QVERIFY(client->destroyed.contains(ad));
        // The network answering late changes nothing.
        client->fire(ad, MediationEvent::Loaded);
        // The limit may be reported again for an ad already given up, and neither the callback nor
        // the delegate may hear of it twice.
        manager->splashLoadLimitReached(ad);
        QCOMPARE(results, QList<bool>{false});
        QCOMPARE(delegate->calls, QStringList{"didFailToLoadAD"});
    }

    void loadLimitAfterAnswerDoesNothing()
    {
        MediationAd *ad = loadSplash();
        client->fire(ad, MediationEvent::Loaded);
        // Loaded has already settled the outcome, so the limit must not add a false after the
        // true.
        manager->splashLoadLimitReached(ad);
        QCOMPARE(results, QList<bool>{true});
    }

    void showLimitClosesAHangingSplashOnce()
    {
        QWidget window;
        MediationAd *ad = loadSplash();
        client->fire(ad, MediationEvent::Loaded);
        manager->showSplashAD(ad, &window);
        QCOMPARE(client->showWindow.data(), &window);
        // Becomes null when the ad is deleted. The plain pointer dangles after the next call and
        // must not be used again.
        QPointer<MediationAd> guard(ad);
        manager->splashShowLimitReached(ad);
        // No Closed event was fired: the limit itself reports the close, so a caller waiting for
        // it can go on.
        QCOMPARE(delegate->calls, (QStringList{"didFinishLoadingAD", "adViewDidClose"}));
        QVERIFY(!guard); // taken off screen and freed
        QCOMPARE(manager->liveAdCount(), 0);
    }

    void zoomOutViewSitsLowerRightInTheOverlay()
    {
        Window window;
        window.resize(375, 667);
        auto *root = new ViewController;
        window.setRootViewController(root);
        // With a size set, the client has a zoom-out view to offer. Closing then keeps the ad
        // alive for that view, where the plain splash above is destroyed.
        client->zoomOutSize = QSize(130, 230);
        MediationAd *ad = loadSplash();
        client->fire(ad, MediationEvent::Loaded);
        client->fire(ad, MediationEvent::Closed);
        QCOMPARE(delegate->calls.last(), QStringLiteral("adViewDidClose"));
        QCOMPARE(manager->zoomOutAd(), ad);
        QWidget *view = manager->zoomOutView();
        QVERIFY(view);
        QCOMPARE(view->parentWidget(), &window); // not inside the root screen
        // The view ends at x 229 + 130 = 359, which leaves 16 to the right edge of 375, and at y
        // 337 + 230 = 567, which leaves 100 below in 667.
        QCOMPARE(view->geometry(), QRect(229, 337, 130, 230));

        // A root switch leaves it in place.
        window.setRootViewController(new ViewController);
        // Forces pending deleteLater() calls through, so a view owned by the old root would really
        // be gone before the next check.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(manager->zoomOutView());

        client->fire(ad, MediationEvent::ZoomOutClosed, {}, view);
        QCOMPARE(delegate->calls.last(), QStringLiteral("splashZoomOutViewAdDidClose"));
        QCOMPARE(delegate->lastZoomOutView, view);
        QVERIFY(!manager->zoomOutAd());
        const int count = delegate->calls.size();
        client->fire(ad, MediationEvent::ZoomOutClicked); // ignored once the zoom-out ad is gone
        QCOMPARE(delegate->calls.size(), count);
    }

    void bannerSizes_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("width");
        QTest::addColumn<QSize>("size");
        // The height follows from the width by the ratio in the row's name: 300 × 260 / 600 = 130,
        // and below 345 × 388 / 690 = 194.
        QTest::newRow("600:260") << 0 << 300 << QSize(300, 130);
        QTest::newRow("690:388") << 1 << 345 << QSize(345, 194);
    }

    void bannerSizes()
    {
        QFETCH(int, kind);
        QFETCH(int, width);
        QFETCH(QSize, size);
        MediationAd *ad = kind == 0 ? manager->loadBanner_600_260ADWithPlacementID("b", nullptr, width, {}, nullptr)
                                    : manager->loadBanner_690_388ADWithRootVC(nullptr, width, {}, nullptr);
        QCOMPARE(ad->size, size);
        QCOMPARE(ad->refreshSeconds, 0);
    }

    void bannerWaitsForConfiguration()
    {
        // Without a configuration the ad is created and returned at once, but its load is held
        // back.
        client->configPresent = false;
        QWidget bannerView;
        QWidget *extra = nullptr;
        MediationAd *ad = manager->loadBannerADWithPlacementID(
            "b", nullptr, QSize(300, 130), 0, [&](bool, MediationAd *, QWidget *e) { extra = e; }, nullptr);
        QVERIFY(client->loads.isEmpty());
        QVERIFY(client->pendingConfig);
        // Plays the arrival of the configuration, and only then does the load reach the client.
        client->pendingConfig();
        QCOMPARE(client->loads.size(), 1);
        client->fire(ad, MediationEvent::Loaded, {}, &bannerView);
        QCOMPARE(extra, &bannerView);
    }

private:
    // The callback appends on each run, so the length of results also shows how often it was
    // called.
    MediationAd *loadSplash()
    {
        return manager->loadSplashADWithResultBlock(
            [this](bool ok, MediationAd *, QWidget *extra) {
                results << ok;
                extras << extra;
            },
            delegate.get());
    }

    // Declared before the manager, so that it is also destroyed after it, as members go in reverse
    // order.
    std::unique_ptr<FakeAdClient> client;
    std::unique_ptr<AdManager> manager;
    std::unique_ptr<RecordingAdDelegate> delegate;
    QList<bool> results;
    QList<QWidget *> extras;
};

QTEST_MAIN(TestAdManager)
#include "tst_ad_manager.moc"
