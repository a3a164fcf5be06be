#include "home/HomeApi.h"

#include "core/JXDictionaryAccessors.h"
#include "core/ServiceClients.h"

namespace {
// What the screens of this area read more than once: a newer request of one of these, or a change
// to what it reads, drops the answers of older ones.
const QString kPlanSlot = QStringLiteral("plan");
const QString kWaterSlot = QStringLiteral("water");
} // namespace

void HomeApi::currentPlan(QObject *context, std::function<void(const PlanEntity &)> running,
                          std::function<void(qint64 code)> noPlan, std::function<void()> failed)
{
    DataClient::get(DataPaths::findPlanEntity)
        .caller(context)
        .slot(kPlanSlot)
        .onAnswer([running = std::move(running), noPlan = std::move(noPlan)](const JXResponseModel &reply) {
            if (reply.isSuccess()) {
                if (running)
                    running(PlanEntity(reply.data));
            } else if (noPlan) {
                noPlan(reply.code);
            }
        })
        .onFailure([failed = std::move(failed)](const JXResponseModel &) {
            if (failed)
                failed();
        })
        .send();
}

void HomeApi::switchPhase(QObject *context, std::function<void(bool switched, const QString &refusal)> done)
{
    DataClient::post(DataPaths::startPlanning)
        .caller(context)
        .changes({kPlanSlot, kWaterSlot})
        .loadingOverlay()
        .onAnswer([done](const JXResponseModel &reply) {
            if (done)
                done(reply.isSuccess(), reply.isSuccess() ? QString() : reply.msg.trimmed());
        })
        .onFailure([done](const JXResponseModel &) {
            if (done)
                done(false, QString());
        })
        .send();
}

void HomeApi::waterInfo(QObject *context, std::function<void(const QJsonObject &water)> loaded)
{
    DataClient::get(DataPaths::getWaterInfo)
        .caller(context)
        .slot(kWaterSlot)
        .loadingOverlay()
        .onAccepted(std::move(loaded))
        .send();
}

void HomeApi::addCup(QObject *context, std::function<void()> done)
{
    DataClient::get(DataPaths::createWaterInfo)
        .caller(context)
        .changes({kWaterSlot})
        .loadingOverlay()
        .onAccepted([done = std::move(done)](const QJsonObject &) {
            if (done)
                done();
        })
        .send();
}

void HomeApi::removeDrink(const QString &id, QObject *context, std::function<void()> done)
{
    DataClient::get(DataPaths::delWaterInfo)
        .parameters({{QStringLiteral("id"), id}})
        .caller(context)
        .changes({kWaterSlot})
        .loadingOverlay()
        .onAccepted([done = std::move(done)](const QJsonObject &) {
            if (done)
                done();
        })
        .send();
}

void HomeApi::statistics(QObject *context, std::function<void(const QJsonObject &stats)> loaded)
{
    DataClient::get(DataPaths::statisticalData)
        .parameters({{QStringLiteral("type"), QStringLiteral("1")}})
        .caller(context)
        .slot(QStringLiteral("statistics"))
        .loadingOverlay()
        .onAccepted(std::move(loaded))
        .send();
}

void HomeApi::history(QObject *context, std::function<void(const QJsonArray &rows)> loaded)
{
    DataClient::get(DataPaths::byHistoryInfo)
        .caller(context)
        .slot(QStringLiteral("history"))
        .onAccepted([loaded = std::move(loaded)](const QJsonObject &data) {
            // The service answers with a list, which the reply record keeps under "value"; anything
            // else is no history at all.
            const QJsonValue value = data.value(QStringLiteral("value"));
            if (value.isArray() && loaded)
                loaded(value.toArray());
        })
        .send();
}

void HomeApi::knowledgeTips(QObject *context, std::function<void(const QJsonArray &entries)> loaded)
{
    DataClient::get(DataPaths::getKnowledgeList)
        .parameters({{QStringLiteral("page"), QStringLiteral("1")}})
        .caller(context)
        .loadingOverlay()
        .onAccepted([loaded = std::move(loaded)](const QJsonObject &data) {
            if (loaded)
                loaded(arrayForKey(data, QStringLiteral("value")));
        })
        .send();
}

void HomeApi::dietList(QObject *context, std::function<void(const QJsonObject &diet)> loaded)
{
    DataClient::get(DataPaths::getDietList)
        .parameters({{QStringLiteral("page"), QStringLiteral("1")}})
        .caller(context)
        .loadingOverlay()
        .onAccepted(std::move(loaded))
        .send();
}

void HomeApi::saveDietChoice(const QString &ids, QObject *context, std::function<void(bool saved)> done)
{
    DataClient::get(DataPaths::updateDietDefault)
        .parameters({{QStringLiteral("ids"), ids}})
        .caller(context)
        .loadingOverlay()
        .onDone(std::move(done))
        .send();
}
