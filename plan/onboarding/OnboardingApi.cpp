#include "plan/onboarding/OnboardingApi.h"

#include "core/AppSettings.h"
#include "core/JXDictionaryAccessors.h"
#include "core/JXNetworkingRequestManager.h"
#include "plan/onboarding/OnboardingAnswers.h"

void OnboardingApi::get(const QString &path, const JXParameters &parameters, Options options, QObject *context,
                        Reply success, Reply failure)
{
    JXNetworkingRequestManager::sharedJXNetworkingRequestManager()->JKGet(
        AppSettings::dataUrl() + path, {}, options.loadingOverlay, options.commonHeaders, parameters, context,
        std::move(success), std::move(failure));
}

void OnboardingApi::weightRange(const OnboardingAnswers &answers, QObject *context,
                                std::function<void(const std::optional<WeightRange> &)> done)
{
    get(
        QStringLiteral("/api/answe/byWeightRange"), answers.rangeParameters(), {.loadingOverlay = true}, context,
        [done](const JXResponseModel &reply) {
            if (reply.code != 200) {
                done(std::nullopt);
                return;
            }
            done(WeightRange{stringForKey(reply.data, QStringLiteral("min")),
                                  stringForKey(reply.data, QStringLiteral("max")),
                                  stringForKey(reply.data, QStringLiteral("bmi"))});
        },
        [done](const JXResponseModel &) { done(std::nullopt); });
}

void OnboardingApi::sendAnswers(const OnboardingAnswers &answers, QObject *context, std::function<void(bool)> done)
{
    get(
        QStringLiteral("/api/answe/createWeightInfo"), answers.answersParameters(), {.loadingOverlay = true}, context,
        [done](const JXResponseModel &reply) { done(reply.code == 200); },
        [done](const JXResponseModel &) { done(false); });
}

void OnboardingApi::levels(const QString &currentWeight, const QString &targetWeight, QObject *context,
                           std::function<void(const QJsonObject &)> loaded)
{
    get(
        QStringLiteral("/api/answe/byTargetTime"),
        {{QStringLiteral("current_weight"), currentWeight}, {QStringLiteral("target_weight"), targetWeight}},
        {.loadingOverlay = false}, context,
        [loaded = std::move(loaded)](const JXResponseModel &reply) { loaded(reply.data); },
        [](const JXResponseModel &) {});
}
