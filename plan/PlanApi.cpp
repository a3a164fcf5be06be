/*
 * Sends the plan requests of the pages and turns each reply into plain callbacks, which may be
 * empty. Loading a plan and saving the weight answers are single requests. Starting a plan can
 * take two: when the outcome of the first is unknown, a second request asks whether a plan exists,
 * and its reply decides which callback runs. Both use the same key, so they count as one
 * operation.
 */
#include "plan/PlanApi.h"

#include "core/JXRequestFeedback.h"
#include "core/ServiceClients.h"
#include "plan/problem/WeightAnswers.h"

// Transport failures leave the page as it is; the overlay is hidden either way.

void PlanApi::planDetail(const QString &id, QObject *context, std::function<void(const PlanDetail &)> loaded,
                         std::function<void()> failed)
{
    DataClient::get(DataPaths::planDetail)
        .parameters({{QStringLiteral("id"), id}})
        .caller(context)
        .loadingOverlay()
        .onAccepted([loaded = std::move(loaded)](const QJsonObject &data) {
            if (loaded)
                loaded(PlanDetail(data));
        })
        .onDone([failed = std::move(failed)](bool accepted) {
            if (!accepted && failed)
                failed();
        })
        .send();
}

void PlanApi::startPlan(const JXParameters &form, QObject *context, std::function<void()> started,
                        std::function<void(const QString &why)> failed)
{
    // The callbacks are copied into the handlers, not moved, because several handlers need the
    // same ones.
    DataClient::post(DataPaths::addPlanning)
        .parameters(form)
        .caller(context)
        .oneAtATime(startKey)
        .loadingOverlay()
        .onAccepted([started](const QJsonObject &) {
            if (started)
                started();
        })
        .onRefused([failed](const JXResponseModel &reply) {
            if (failed)
                failed(reply.msg.isEmpty() ? QStringLiteral("计划开始失败，请稍后重试") : reply.msg);
        })
        // A start that got no answer may still have reached the service: a running plan says it did.
        .whenOutcomeUnknown([context, started, failed] { confirmStart(context, started, failed); })
        .onFailure([failed](const JXResponseModel &) {
            if (failed)
                failed(QStringLiteral("网络连接失败，请检查网络后重试"));
        })
        .send();
}

// Settles a start whose outcome is unknown. A successful reply counts as started, another answer
// as not started, and no answer leaves it open, which is why the two failure texts differ.
void PlanApi::confirmStart(QObject *context, std::function<void()> started,
                           std::function<void(const QString &why)> failed)
{
    // Still one start at a time: a tap meanwhile could start the plan twice.
    DataClient::get(DataPaths::findPlanEntity)
        .caller(context)
        .oneAtATime(startKey)
        .silent()
        .loadingOverlay()
        .onAnswer([started, failed](const JXResponseModel &reply) {
            if (reply.isSuccess()) {
                if (started)
                    started();
            } else if (failed) {
                failed(QStringLiteral("网络超时，计划未开始，请重试"));
            }
        })
        .onFailure([failed](const JXResponseModel &) {
            if (failed)
                failed(QStringLiteral("网络超时，计划可能已开始，请稍后查看"));
        })
        .send();
}

// Sends height, current weight and target weight as texts, one save at a time under
// weightAnswersKey.
void PlanApi::saveWeightAnswers(const WeightAnswers &answers, QObject *context, std::function<void()> saved,
                                std::function<void()> failed)
{
    DataClient::get(DataPaths::updateWeightInfo)
        .parameters({{QStringLiteral("height"), answers.heightText()},
                     {QStringLiteral("current_weight"), answers.weightText()},
                     {QStringLiteral("target_weight"), answers.targetText()}})
        .caller(context)
        .oneAtATime(weightAnswersKey)
        .onAccepted([saved = std::move(saved)](const QJsonObject &) {
            if (saved)
                saved();
        })
        // The page shows no loading overlay: a service not reached is said, as a refusal is.
        .onFailure([](const JXResponseModel &) {
            DataClient::feedback().showError(QStringLiteral("网络连接失败，请检查网络后重试"));
        })
        .onDone([failed](bool accepted) {
            // The failed callback is called only from here; the handler above just shows the
            // message, so the page is not told twice about one failure.
            if (!accepted && failed)
                failed();
        })
        .send();
}
