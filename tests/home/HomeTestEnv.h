#pragma once

#include "core/AppNavigator.h"
#include "core/JXBaseNetworking.h"
#include "core/JXNetworkingRequestManager.h"
#include "core/JXRequestFeedback.h"
#include "platform/ui/Alert.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Window.h"
#include "tests/support/FakeService.h"
#include "tests/support/MockClock.h"
#include "tests/support/RecordingFeedback.h"
#include "tests/support/RecordingNavigator.h"

#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QStringList>
#include <QTest>
#include <memory>

// Fake services, a window, a mock clock and a fake navigator for one test program.
struct HomeTestEnv
{
    FakeServices services;
    MockClock clock;
    RecordingFeedback feedback;
    RecordingNavigator navigator;
    std::unique_ptr<Window> window;

    bool start()
    {
        if (!services.start())
            return false;
        services.installEnvironment();
        Clock::setShared(&clock);
        AppNavigator::setShared(&navigator);
        Animation::setEnabled(false);
        JXNetworkingRequestManager::sharedJXNetworkingRequestManager()->setFeedback(&feedback);
        window = std::make_unique<Window>();
        window->makeKeyAndVisible();
        return true;
    }
    void stop()
    {
        window.reset();
        JXNetworkingRequestManager::sharedJXNetworkingRequestManager()->setFeedback(nullptr);
        AppNavigator::setShared(nullptr);
        Clock::setShared(nullptr);
    }
    void reply(const QByteArray &method, const QByteArray &path, const QByteArray &dataJson, qint64 code = 200)
    {
        services.data().setReply(method, path,
                                 FakeReply::envelope(code, QStringLiteral("ok"),
                                                     QJsonDocument::fromJson(dataJson).object()));
    }
    int count(const QByteArray &path) const
    {
        int n = 0;
        for (const FakeRequest &r : const_cast<FakeServices &>(services).data().requests())
            n += r.path == path ? 1 : 0;
        return n;
    }
    FakeRequest last(const QByteArray &path) const
    {
        FakeRequest found;
        for (const FakeRequest &r : const_cast<FakeServices &>(services).data().requests())
            if (r.path == path)
                found = r;
        return found;
    }
    Alert *alert() const { return window ? window->findChild<Alert *>() : nullptr; }
    // True once every request sent so far has been answered and its callbacks have run. A request
    // shows in the service's log before its answer arrives, and two answers can arrive in either
    // order, so wait for this before changing a route the last request used.
    static bool settled(int timeoutMs = 5000)
    {
        return QTest::qWaitFor(
            [] { return JXBaseNetworking::networkAccessManager().findChildren<QNetworkReply *>().isEmpty(); },
            timeoutMs);
    }
};
