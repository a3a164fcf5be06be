#pragma once

#include "core/Clock.h"
#include "core/JXNetworkingRequestManager.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Window.h"
#include "tests/support/FakeService.h"
#include "tests/support/MockClock.h"
#include "tests/support/RecordingFeedback.h"

#include <QJsonDocument>
#include <QList>
#include <memory>

// What a screen test needs around the screen: the fake services, a mock clock, recorded toasts and
// overlays, and a shown key window. start() in initTestCase, stop() in cleanupTestCase.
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
        JXNetworkingRequestManager::sharedJXNetworkingRequestManager()->setFeedback(nullptr);
        Clock::setShared(nullptr);
    }

    FakeService &data() { return services.data(); }
    // A fasting-data reply {"code", "message", "data"} for every request to the path.
    void reply(const QByteArray &method, const QByteArray &path, const QByteArray &dataJson, qint64 code = 200,
               const QString &message = QStringLiteral("ok"))
    {
        services.data().setReply(method, path,
                                 FakeReply::envelope(code, message, QJsonDocument::fromJson(dataJson).object()));
    }
    QList<FakeRequest> requests(const QByteArray &path)
    {
        QList<FakeRequest> found;
        for (const FakeRequest &r : services.data().requests())
            if (r.path == path)
                found.append(r);
        return found;
    }
    int count(const QByteArray &path) { return int(requests(path).size()); }
    FakeRequest last(const QByteArray &path)
    {
        const QList<FakeRequest> found = requests(path);
        return found.isEmpty() ? FakeRequest() : found.last();
    }
};
