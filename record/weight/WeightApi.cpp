/*
 * Turns the weight tab's reads and saves into service requests. The reads each build a DataClient
 * request with its own slot name and pass on the accepted reply; progress and bmi also lift out
 * the strings that the sheets are prefilled with. The saves send their values as text through
 * RecordApi::save, which reports back through `saved`.
 */
#include "record/weight/WeightApi.h"

#include "core/JXDictionaryAccessors.h"
#include "core/JXRequestFeedback.h"
#include "core/ServiceClients.h"
#include "record/weight/WeightBmiReply.h"

void WeightApi::progress(QObject *context, std::function<void(const Progress &)> accepted,
                         std::function<void(bool said)> failed)
{
    DataClient::get(DataPaths::getWeightProgress)
        .caller(context)
        .slot(QStringLiteral("weightProgress"))
        .loadingOverlay()
        .onAccepted([accepted = std::move(accepted)](const QJsonObject &data) {
            accepted(Progress{stringForKey(data, "current_weight"), data});
        })
        .onNothingRead(failed)
        .send();
}

void WeightApi::records(const QString &type, QObject *context, std::function<void(const QJsonObject &)> accepted,
                        std::function<void(bool said)> failed)
{
    // The period is sent as given, without a check here, and the reply reaches the caller whole.
    DataClient::get(DataPaths::byWeightRecord)
        .parameters({{QStringLiteral("type"), type}})
        .caller(context)
        .slot(QStringLiteral("weightRecords"))
        .onAccepted(std::move(accepted))
        .onNothingRead(failed)
        .send();
}

void WeightApi::bmi(QObject *context, std::function<void(const Bmi &)> accepted, std::function<void(bool said)> failed)
{
    DataClient::get(DataPaths::getBmiInfo)
        .caller(context)
        .slot(QStringLiteral("bmi"))
        .onAccepted([accepted = std::move(accepted)](const QJsonObject &data) {
            accepted(Bmi{WeightBmiReply::beginDate(data), WeightBmiReply::height(data), data});
        })
        .onNothingRead(failed)
        .send();
}

// The reads here don't call this themselves. Their `failed` callback says through `said` whether a
// message was already shown, so the caller can avoid a second one.
void WeightApi::showLoadFailed()
{
    DataClient::feedback().showError(QStringLiteral("加载失败，请稍后重试"));
}

void WeightApi::setInitialWeight(const QString &initial, const QString &target, QObject *context,
                                 RecordApi::Saved saved)
{
    // Both weights travel in one request, so one `saved` result covers the pair.
    RecordApi::save(DataPaths::setInitialWeight,
                    {{QStringLiteral("initial_weight"), initial}, {QStringLiteral("target_weight"), target}}, context,
                    std::move(saved));
}

void WeightApi::updateHeight(const QString &height, QObject *context, RecordApi::Saved saved)
{
    RecordApi::save(DataPaths::updateHeightInfo, {{QStringLiteral("height"), height}}, context, std::move(saved));
}

void WeightApi::addWeight(const QString &weight, const QString &recordAt, QObject *context, RecordApi::Saved saved)
{
    RecordApi::save(DataPaths::createWeightDetails,
                    {{QStringLiteral("weight"), weight}, {QStringLiteral("record_at"), recordAt}}, context,
                    std::move(saved));
}
