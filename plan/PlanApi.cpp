#include "plan/PlanApi.h"

#include "core/AppSettings.h"
#include "core/JXNetworkError.h"
#include "core/JXNetworkingRequestManager.h"
#include "plan/problem/WeightAnswers.h"

namespace {
// Transport failures leave the page as it is; the request manager has hidden its overlay.
void ignoreFailure(const JXResponseModel &) {}
} // namespace

void PlanApi::get(const QString &path, const JXParameters &parameters, Options options, QObject *context, Reply success,
                  Reply failure)
{
    JXNetworkingRequestManager::sharedJXNetworkingRequestManager()->JKGet(
        AppSettings::dataUrl() + path, {}, options.loadingOverlay, options.commonHeaders, parameters, context,
        std::move(success), failure ? std::move(failure) : Reply(ignoreFailure));
}

void PlanApi::post(const QString &path, const JXParameters &parameters, Options options, QObject *context,
                   Reply success, Reply failure)
{
    JXNetworkingRequestManager::sharedJXNetworkingRequestManager()->JKPOST(
        AppSettings::dataUrl() + path, {}, options.loadingOverlay, options.commonHeaders, parameters, context,
        std::move(success), failure ? std::move(failure) : Reply(ignoreFailure));
}

void PlanApi::planDetail(const QString &id, QObject *context, std::function<void(const PlanDetail &)> loaded)
{
    get(QStringLiteral("/api/home/planDetail"), {{QStringLiteral("id"), id}}, {.loadingOverlay = true}, context,
        [loaded = std::move(loaded)](const JXResponseModel &reply) {
            if (reply.code == 200 && loaded)
                loaded(PlanDetail(reply.data));
        });
}

void PlanApi::startPlan(const JXParameters &form, QObject *context, std::function<void()> started,
                        std::function<void(const QString &why)> failed)
{
    post(
        QStringLiteral("/api/home/addPlanning"), form, {.loadingOverlay = true}, context,
        [started = std::move(started), failed](const JXResponseModel &reply) {
            if (reply.code == 200) {
                if (started)
                    started();
            } else if (failed) {
                failed(reply.msg.isEmpty() ? QStringLiteral("计划开始失败，请稍后重试") : reply.msg);
            }
        },
        [failed](const JXResponseModel &reply) {
            if (!failed)
                return;
            // A start that timed out may still have reached the service.
            failed(reply.code == JXNetworkError::TimedOut ? QStringLiteral("网络超时，计划可能已开始，请稍后查看")
                                                          : QStringLiteral("网络连接失败，请检查网络后重试"));
        });
}

void PlanApi::saveWeightAnswers(const WeightAnswers &answers, QObject *context, std::function<void()> saved,
                                std::function<void()> failed)
{
    get(
        QStringLiteral("/api/answe/updateWeightInfo"),
        {{QStringLiteral("height"), answers.heightText()},
         {QStringLiteral("current_weight"), answers.weightText()},
         {QStringLiteral("target_weight"), answers.targetText()}},
        {.loadingOverlay = false}, context,
        [saved = std::move(saved), failed](const JXResponseModel &reply) {
            if (reply.code == 200) {
                if (saved)
                    saved();
            } else if (failed) {
                failed();
            }
        },
        [failed](const JXResponseModel &) {
            if (failed)
                failed();
        });
}
