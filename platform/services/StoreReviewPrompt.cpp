/*
 * Logs each review request under the name that requestCount() counts.
 */
#include "platform/services/StoreReviewPrompt.h"

StoreReviewPrompt &StoreReviewPrompt::shared()
{
    static StoreReviewPrompt prompt;
    return prompt;
}

void StoreReviewPrompt::requestReview()
{
    record(QStringLiteral("requestReview"));
}
