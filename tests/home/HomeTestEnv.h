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

#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QStringList>
#include <QTest>
#include <memory>

// Records toasts instead of showing overlays.
class HomeFeedback final : public JXRequestFeedback
{
public:
    Handle showLoading() override { return ++next; }
    Handle showGif() override { return ++next; }
    void hideLoading(Handle) override {}
    void showError(const QString &message) override { errors.append(message); }
    QStringList errors;
    Handle next = 1;
};

class HomeFakeNavigator final : public AppNavigator
{
public:
    void gofirst() override { calls << "gofirst"; }
    void gohome() override { calls << "gohome"; }
    void goplaneListViewandType(const QString &type) override { calls << "goplaneListViewandType:" + type; }
    void goleadVc() override { calls << "goleadVc"; }
    void goIDF() override { calls << "goIDF"; }
    void goleadResultVC() override { calls << "goleadResultVC"; }
    void reloadWind() override { calls << "reloadWind"; }
    QStringList calls;
};

// Fake services, a window, a mock clock and a fake navigator for one test program.
struct HomeTestEnv
{
    FakeServices services;
    MockClock clock;
    HomeFeedback feedback;
    HomeFakeNavigator navigator;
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
