#pragma once

#include "core/Clock.h"
#include "core/JXNetworkingRequestManager.h"
#include "fakes/FakeService.h"
#include "fakes/MockClock.h"
#include "platform/ui/Alert.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Window.h"
#include "tests/support/NetworkIdle.h"
#include "tests/support/RecordingFeedback.h"
#include "tests/support/RecordingNavigator.h"

#include <QJsonDocument>
#include <QList>
#include <memory>

// What a screen test needs around the screen: the fake services, a mock clock, recorded toasts and
// overlays, and a shown key window. start() in initTestCase, stop() in cleanupTestCase. Root switches
// are carried out unless recordNavigation() was called.
struct ScreenTestEnv
{
    explicit ScreenTestEnv(const QDateTime &now = QDateTime(QDate(2024, 3, 1), QTime(8, 0), QTimeZone("Asia/Shanghai")))
        : clock(now)
    {
    }

    FakeServices services;
    MockClock clock;
    RecordingFeedback feedback;
    std::unique_ptr<Window> window;
    std::unique_ptr<RecordingNavigator> navigator; // made by recordNavigation()

    bool start()
    {
        if (!services.start())
            return false;
        services.installEnvironment();
        Clock::setShared(&clock);
        Animation::setEnabled(false);
        JXNetworkingRequestManager::sharedJXNetworkingRequestManager()->setFeedback(&feedback);
        window = std::make_unique<Window>();
        window->makeKeyAndVisible();
        return true;
    }
    void stop()
    {
        window.reset();
        navigator.reset();
        JXNetworkingRequestManager::sharedJXNetworkingRequestManager()->setFeedback(nullptr);
        Clock::setShared(nullptr);
    }

    // Forgets what the last case scripted and saw: the data service's replies and requests, and the
    // recorded overlays and toasts.
    void newCase()
    {
        services.data().clearRoutes();
        services.data().clearRequests();
        feedback.reset();
    }
    // Both services forget their scripted replies and the requests they saw.
    void clearServices()
    {
        for (FakeService *service : {&services.data(), &services.account()}) {
            service->clearRoutes();
            service->clearRequests();
        }
    }
    // Root switches are recorded instead of carried out, from now until the next call or stop().
    RecordingNavigator &recordNavigation()
    {
        navigator.reset();
        navigator = std::make_unique<RecordingNavigator>();
        return *navigator;
    }
    // A new shown key window in place of the last one, for tests that start each case on a clean window.
    Window &freshWindow()
    {
        window.reset();
        window = std::make_unique<Window>();
        window->makeKeyAndVisible();
        return *window;
    }
    // The overlay of this type laid straight on the window (a sheet, a picker), if one is there.
    template <typename T> T *overlay() const
    {
        return window ? window->findChild<T *>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
    }
    Alert *alert() const { return window ? window->findChild<Alert *>() : nullptr; }

    FakeService &data() { return services.data(); }
    FakeService &account() { return services.account(); }
    // A fasting-data reply {"code", "message", "data"} for every request to the path.
    void reply(const QByteArray &method, const QByteArray &path, const QByteArray &dataJson, qint64 code = 200,
               const QString &message = QStringLiteral("ok"))
    {
        services.data().setReply(method, path,
                                 FakeReply::envelope(code, message, QJsonDocument::fromJson(dataJson).object()));
    }
    QList<FakeRequest> requests(const QByteArray &path) { return services.data().requestsTo(path); }
    int count(const QByteArray &path) { return services.data().count(path); }
    FakeRequest last(const QByteArray &path) { return services.data().lastTo(path); }
};
