#pragma once

#include "platform/services/ServiceCallLog.h"

// The store's review prompt. The platform decides whether it shows; here it never does, and the
// request is only recorded.
class StoreReviewPrompt final : public ServiceCallLog
{
public:
    static StoreReviewPrompt &shared();
    void requestReview();
    int requestCount() const { return count(QStringLiteral("requestReview")); }
};
