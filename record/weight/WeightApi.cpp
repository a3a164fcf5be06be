#include "record/weight/WeightApi.h"

#include "core/JXDictionaryAccessors.h"
#include "record/weight/WeightBmiReply.h"

void WeightApi::progress(QObject *context, std::function<void(const Progress &)> accepted)
{
    RecordApi::get(QStringLiteral("/api/weight/getWeightProgress"), {}, RecordApi::Options{}, context,
                   [accepted = std::move(accepted)](const JXResponseModel &reply) {
                       if (reply.code == 200)
                           accepted(Progress{stringForKey(reply.data, "current_weight"), reply.data});
                   });
}

void WeightApi::records(const QString &type, QObject *context, std::function<void(const QJsonObject &)> accepted)
{
    RecordApi::get(QStringLiteral("/api/weight/byWeightRecord"), {{QStringLiteral("type"), type}},
                   RecordApi::Options{.loading = false}, context,
                   [accepted = std::move(accepted)](const JXResponseModel &reply) {
                       if (reply.code == 200)
                           accepted(reply.data);
                   });
}

void WeightApi::bmi(QObject *context, std::function<void(const Bmi &)> accepted)
{
    RecordApi::get(
        QStringLiteral("/api/weight/getBmiInfo"), {}, RecordApi::Options{.loading = false}, context,
        [accepted = std::move(accepted)](const JXResponseModel &reply) {
            if (reply.code == 200)
                accepted(Bmi{WeightBmiReply::beginDate(reply.data), WeightBmiReply::height(reply.data), reply.data});
        });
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
