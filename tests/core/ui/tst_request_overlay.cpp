/*
 * Sends requests through the shared request manager to a fake data service and checks which HUDs
 * are up on a real window. The services are started and the window made key before the tests; each
 * test then sets the reply for a path, calls JKGet on it and polls the HUDs found under the
 * window. The tests share that window, so a HUD left up by one would be counted by the next.
 */
#include "core/AppSettings.h"
#include "core/JXNetworkingRequestManager.h"
#include "core/ui/HUDToast.h"
#include "core/ui/HUDView.h"
#include "fakes/FakeService.h"
#include "platform/ui/Window.h"

#include <QTest>

// The request manager with the real overlays on the key window.
class TestRequestOverlay final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void loadingOverlayBlocksUntilTheAnswer();
    void errorToastOnTheWindowAndOthersLeftAlone();

private:
    QList<HUDView *> visibleHuds() const;

    FakeServices m_services;
    std::unique_ptr<Window> m_window;
};

void TestRequestOverlay::initTestCase()
{
    QVERIFY(m_services.start());
    m_services.installEnvironment();
    JXNetworkingRequestManager::sharedJXNetworkingRequestManager()->setFeedback(nullptr);
    m_window = std::make_unique<Window>();
    m_window->makeKeyAndVisible();
}

QList<HUDView *> TestRequestOverlay::visibleHuds() const
{
    QList<HUDView *> huds;
    const QList<HUDView *> all = m_window->findChildren<HUDView *>();
    // A HUD can still be visible while it is hiding; leaving it out makes a count of 0 mean that
    // none is staying up.
    for (HUDView *hud : all)
        if (hud->isVisible() && !hud->isHiding())
            huds.append(hud);
    return huds;
}

void TestRequestOverlay::loadingOverlayBlocksUntilTheAnswer()
{
    FakeReply slow = FakeReply::envelope(200);
    // The stalled reply is held until releaseStalled(), which leaves time to look at the overlay
    // while the request is pending.
    slow.stall = true;
    m_services.data().setReply("GET", "/slow", slow);
    bool answered = false;
    JXNetworkingRequestManager::sharedJXNetworkingRequestManager()->JKGet(
        AppSettings::dataUrl() + "/slow", {}, true, true, {}, m_window.get(),
        [&](const JXResponseModel &) { answered = true; }, {});
    QTRY_COMPARE(visibleHuds().size(), 1);
    QCOMPARE(visibleHuds().first()->mode(), HUDView::Mode::Indeterminate);
    QVERIFY(visibleHuds().first()->blocksInput());
    QVERIFY(m_services.data().waitForRequests(1));
    m_services.data().releaseStalled();
    QTRY_VERIFY_WITH_TIMEOUT(answered, 10'000);
    QTRY_COMPARE(visibleHuds().size(), 0);
}

void TestRequestOverlay::errorToastOnTheWindowAndOthersLeftAlone()
{
    HUDToast::showMessage(QStringLiteral("已保存"));
    QTRY_COMPARE(visibleHuds().size(), 1);
    m_services.data().setReply("GET", "/denied", FakeReply::envelope(401, QStringLiteral("请先登录")));
    bool answered = false;
    JXNetworkingRequestManager::sharedJXNetworkingRequestManager()->JKGet(
        AppSettings::dataUrl() + "/denied", {}, true, true, {}, m_window.get(),
        [&](const JXResponseModel &) { answered = true; }, {});
    QTRY_VERIFY_WITH_TIMEOUT(answered, 10'000);
    QStringList texts;
    // QTRY_VERIFY evaluates its condition again on each poll, so the list is cleared first.
    // Without that, two polls that each saw only the first toast would add up to 2 texts and end
    // the wait early.
    QTRY_VERIFY((texts.clear(), [&] {
        for (HUDView *hud : visibleHuds())
            texts << hud->labelText();
        return texts.size() == 2;
    }()));
    QVERIFY(texts.contains(QStringLiteral("已保存")));
    QVERIFY(texts.contains(QStringLiteral("请先登录")));
}

QTEST_MAIN(TestRequestOverlay)
#include "tst_request_overlay.moc"
