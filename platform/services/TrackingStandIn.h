#pragma once

#include "platform/services/TrackingAuthorization.h"

// Answers "denied" unless NOMVARA_TRACKING is "authorized:<UUID>" with a valid UUID.
class TrackingStandIn final : public TrackingAuthorization
{
public:
    void requestTrackingAuthorization(QObject *context, std::function<void(int status)> answer) override;
    int trackingAuthorizationStatus() const override;
    QString advertisingIdentifier() const override;

    int requestCount() const { return m_requests; }

private:
    int m_requests = 0;
};
