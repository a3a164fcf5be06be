#include "plan/PlanApi.h"

#include "core/ServiceClients.h"
#include "plan/problem/WeightAnswers.h"

// Transport failures leave the page as it is; the overlay is hidden either way.

void PlanApi::planDetail(const QString &id, QObject *context, std::function<void(const PlanDetail &)> loaded)
{
    DataClient::get(QStringLiteral("/api/home/planDetail"))
        .parameters({{QStringLiteral("id"), id}})
        .caller(context)
        .loadingOverlay()
        .onAccepted([loaded = std::move(loaded)](const QJsonObject &data) {
            if (loaded)
                loaded(PlanDetail(data));
        })
        .send();
}

void PlanApi::startPlan(const JXParameters &form, QObject *context, std::function<void()> started)
{
    DataClient::post(QStringLiteral("/api/home/addPlanning"))
        .parameters(form)
        .caller(context)
        .loadingOverlay()
        .onAccepted([started = std::move(started)](const QJsonObject &) {
            if (started)
                started();
        })
        .send();
}

void PlanApi::saveWeightAnswers(const WeightAnswers &answers, QObject *context, std::function<void()> saved)
{
    DataClient::get(QStringLiteral("/api/answe/updateWeightInfo"))
        .parameters({{QStringLiteral("height"), answers.heightText()},
                     {QStringLiteral("current_weight"), answers.weightText()},
                     {QStringLiteral("target_weight"), answers.targetText()}})
        .caller(context)
        .onAccepted([saved = std::move(saved)](const QJsonObject &) {
            if (saved)
                saved();
        })
        .send();
}
