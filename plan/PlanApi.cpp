#include "plan/PlanApi.h"

#include "core/AppSettings.h"
#include "core/JXNetworkingRequestManager.h"
#include "plan/problem/WeightAnswers.h"

namespace {
// Transport failures leave the page as it is; the request manager has hidden its overlay.
void ignoreFailure(const JXResponseModel &) {}
} // namespace

void PlanApi::get(const QString &path, const JXParameters &parameters, Options options, QObject *context,
                  Reply success)
{
    JXNetworkingRequestManager::sharedJXNetworkingRequestManager()->JKGet(
        AppSettings::dataUrl() + path, {}, options.loadingOverlay, options.commonHeaders, parameters, context,
        std::move(success), ignoreFailure);
}

void PlanApi::post(const QString &path, const JXParameters &parameters, Options options, QObject *context,
                   Reply success)
{
    JXNetworkingRequestManager::sharedJXNetworkingRequestManager()->JKPOST(
        AppSettings::dataUrl() + path, {}, options.loadingOverlay, options.commonHeaders, parameters, context,
        std::move(success), ignoreFailure);
}

void PlanApi::planDetail(const QString &id, QObject *context, std::function<void(const PlanDetail &)> loaded)
{
    get(QStringLiteral("/api/home/planDetail"), {{QStringLiteral("id"), id}}, {.loadingOverlay = true}, context,
        [loaded = std::move(loaded)](const JXResponseModel &reply) {
            if (reply.code == 200 && loaded)
                loaded(PlanDetail(reply.data));
        });
}

void PlanApi::startPlan(const JXParameters &form, QObject *context, std::function<void()> started)
{
    post(QStringLiteral("/api/home/addPlanning"), form, {.loadingOverlay = true}, context,
         [started = std::move(started)](const JXResponseModel &reply) {
             if (reply.code == 200 && started)
                 started();
         });
}

void PlanApi::saveWeightAnswers(const WeightAnswers &answers, QObject *context, std::function<void()> saved)
{
    get(QStringLiteral("/api/answe/updateWeightInfo"),
        {{QStringLiteral("height"), answers.heightText()},
         {QStringLiteral("current_weight"), answers.weightText()},
         {QStringLiteral("target_weight"), answers.targetText()}},
        {.loadingOverlay = false}, context, [saved = std::move(saved)](const JXResponseModel &reply) {
            if (reply.code == 200 && saved)
                saved();
        });
}
