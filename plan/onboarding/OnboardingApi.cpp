/*
 * Builds the three requests and reduces each reply to what its caller needs: an optional range, a
 * yes or no, or the raw data object. The context object passed in is the caller that bounds the
 * callbacks. The two questionnaire requests occupy named slots, which the questionnaire also reads
 * to ignore taps while one is busy.
 */
#include "plan/onboarding/OnboardingApi.h"

#include "core/JXDictionaryAccessors.h"
#include "core/ServiceClients.h"
#include "plan/onboarding/OnboardingAnswers.h"

// Both handlers capture their own copy of done, because either an answer or a failure may end the
// call; moving it into one would leave the other empty.
void OnboardingApi::weightRange(const OnboardingAnswers &answers, QObject *context,
                                std::function<void(const std::optional<WeightRange> &)> done)
{
    DataClient::get(DataPaths::byWeightRange)
        .parameters(answers.rangeParameters())
        .caller(context)
        .oneAtATime(rangeKey)
        .loadingOverlay()
        .onAnswer([done](const JXResponseModel &reply) {
            if (reply.code != 200) {
                done(std::nullopt);
                return;
            }
            done(WeightRange{stringForKey(reply.data, QStringLiteral("min")),
                             stringForKey(reply.data, QStringLiteral("max")),
                             stringForKey(reply.data, QStringLiteral("bmi"))});
        })
        .onFailure([done](const JXResponseModel &) { done(std::nullopt); })
        .send();
}

void OnboardingApi::sendAnswers(const OnboardingAnswers &answers, QObject *context, std::function<void(bool)> done)
{
    DataClient::get(DataPaths::createWeightInfo)
        .parameters(answers.answersParameters())
        .caller(context)
        .oneAtATime(answersKey)
        .loadingOverlay()
        .onDone(std::move(done))
        .send();
}

// Takes the weights with their unit, unlike the range request, which sends bare numbers. It uses
// no slot and no loading overlay.
void OnboardingApi::levels(const QString &currentWeight, const QString &targetWeight, QObject *context,
                           std::function<void(const QJsonObject &)> loaded)
{
    DataClient::get(DataPaths::byTargetTime)
        .parameters(
            {{QStringLiteral("current_weight"), currentWeight}, {QStringLiteral("target_weight"), targetWeight}})
        .caller(context)
        .onAnswer([loaded = std::move(loaded)](const JXResponseModel &reply) { loaded(reply.data); })
        .send();
}
