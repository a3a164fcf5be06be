/*
 * Holds one status for its lifetime and derives the queued answer, the direct query and the
 * identifier from it. Requesting changes nothing but the counter, so the status reads the same
 * before and after.
 */
#pragma once

#include "platform/services/TrackingAuthorization.h"

#include <QMetaObject>
#include <QObject>

#include <functional>

// A tracking prompt that answers with a fixed status on a later turn of the event loop.
class FakeTracking final : public TrackingAuthorization
{
public:
    explicit FakeTracking(int status) : m_status(status) {}
    void requestTrackingAuthorization(QObject *context, std::function<void(int)> answer) override
    {
        ++requests;
        // The status is copied into the queued call, so the answer does not depend on this object
        // still existing.
        QMetaObject::invokeMethod(
            context, [answer, status = m_status] { answer(status); }, Qt::QueuedConnection);
    }
    int trackingAuthorizationStatus() const override { return m_status; }
    QString advertisingIdentifier() const override
    {
        return m_status == Authorized ? QStringLiteral("6D92078A-8246-4BA4-AE5B-76104861E7DC")
                                      : QStringLiteral("00000000-0000-0000-0000-000000000000");
    }
    int requests = 0;

private:
    int m_status;
};
