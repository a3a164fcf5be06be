/*
 * Sets up the process-wide pieces a test program needs and takes them down again, with helpers to
 * script GET replies and look through the requests seen. start() must succeed before the window is
 * used, and stop() must run before this object goes away, because the shared clock and the request
 * manager hold pointers to its members.
 */
#pragma once

#include "core/JXNetworkingRequestManager.h"
#include "core/JXRequestFeedback.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Window.h"
#include "tests/support/FakeService.h"
#include "tests/support/MockClock.h"
#include "tests/support/RecordingFeedback.h"

#include <QJsonDocument>
#include <QStringList>
#include <memory>

// Fake services, a key window and a mock clock (2024-03-05 09:41 in Shanghai) for one test program.
struct WeightTestEnv
{
    FakeServices services;
    MockClock clock{QDateTime(QDate(2024, 3, 5), QTime(9, 41, 27), QTimeZone("Asia/Shanghai"))};
    RecordingFeedback feedback;
    std::unique_ptr<Window> window;

    bool start()
    {
        // Comes first so that a failure returns before any shared setting is touched.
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
        // The window goes while the clock and feedback are still installed, so its teardown can
        // still use them.
        window.reset();
        JXNetworkingRequestManager::sharedJXNetworkingRequestManager()->setFeedback(nullptr);
        Clock::setShared(nullptr);
    }
    void reply(const QByteArray &path, const QByteArray &dataJson, qint64 code = 200,
               const QString &message = QStringLiteral("ok"))
    {
        // JSON that does not parse, or whose top level is not an object, becomes an empty data
        // object.
        services.data().setReply("GET", path,
                                 FakeReply::envelope(code, message, QJsonDocument::fromJson(dataJson).object()));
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
        // Later matches overwrite earlier ones; without a match the caller gets a
        // default-constructed request.
        FakeRequest found;
        for (const FakeRequest &r : const_cast<FakeServices &>(services).data().requests())
            if (r.path == path)
                found = r;
        return found;
    }
};
