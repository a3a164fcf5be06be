#include "record/weight/WeightApi.h"

#include "core/JXDictionaryAccessors.h"
#include "core/ServiceClients.h"
#include "record/weight/WeightBmiReply.h"

void WeightApi::progress(QObject *context, std::function<void(const Progress &)> accepted)
{
    DataClient::get(QStringLiteral("/api/weight/getWeightProgress"))
        .caller(context)
        .slot(QStringLiteral("weightProgress"))
        .loadingOverlay()
        .onAccepted([accepted = std::move(accepted)](const QJsonObject &data) {
            accepted(Progress{stringForKey(data, "current_weight"), data});
        })
        .send();
}

void WeightApi::records(const QString &type, QObject *context, std::function<void(const QJsonObject &)> accepted)
{
    DataClient::get(QStringLiteral("/api/weight/byWeightRecord"))
        .parameters({{QStringLiteral("type"), type}})
        .caller(context)
        .slot(QStringLiteral("weightRecords"))
        .onAccepted(std::move(accepted))
        .send();
}

void WeightApi::bmi(QObject *context, std::function<void(const Bmi &)> accepted)
{
    DataClient::get(QStringLiteral("/api/weight/getBmiInfo"))
        .caller(context)
        .slot(QStringLiteral("bmi"))
        .onAccepted([accepted = std::move(accepted)](const QJsonObject &data) {
            accepted(Bmi{WeightBmiReply::beginDate(data), WeightBmiReply::height(data), data});
        })
        .send();
}

void WeightApi::setInitialWeight(const QString &initial, const QString &target, QObject *context,
                                 RecordApi::Saved saved)
{
    RecordApi::save(QStringLiteral("/api/weight/setInitialWeight"),
                    {{QStringLiteral("initial_weight"), initial}, {QStringLiteral("target_weight"), target}}, context,
                    std::move(saved));
}

void WeightApi::updateHeight(const QString &height, QObject *context, RecordApi::Saved saved)
{
    RecordApi::save(QStringLiteral("/api/weight/updateHeightInfo"), {{QStringLiteral("height"), height}}, context,
                    std::move(saved));
}

void WeightApi::addWeight(const QString &weight, const QString &recordAt, QObject *context, RecordApi::Saved saved)
{
    RecordApi::save(QStringLiteral("/api/weight/createWeightDetails"),
                    {{QStringLiteral("weight"), weight}, {QStringLiteral("record_at"), recordAt}}, context,
                    std::move(saved));
}
