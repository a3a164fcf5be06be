#pragma once

#include "core/JXNetworkingRequestManager.h"
#include "core/JXRequestFeedback.h"
#include "platform/ui/Alert.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Window.h"
#include "tests/support/FakeService.h"
#include "tests/support/MockClock.h"
#include "tests/support/RecordingFeedback.h"

#include <QJsonDocument>
#include <QStringList>
#include <memory>

// Fake services, a shown key window, a mock clock and recorded toasts for one test program.
struct RecordTestEnv
{
    FakeServices services;
    MockClock clock{QDateTime(QDate(2024, 3, 14), QTime(9, 30), QTimeZone("Asia/Shanghai"))};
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
    template <typename T> T *overlay() const
    {
        return window ? window->findChild<T *>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
    }
};
