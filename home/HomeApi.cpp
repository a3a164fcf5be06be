#include "home/HomeApi.h"

#include "core/AppSettings.h"
#include "core/JXDictionaryAccessors.h"
#include "core/JXNetworkingRequestManager.h"

#include <memory>
#include <utility>

namespace {
void ignore(const JXResponseModel &) {}

JXNetworkingRequestManager *manager()
{
    return JXNetworkingRequestManager::sharedJXNetworkingRequestManager();
}

// Both callbacks of a call whose caller hears of every outcome: true only for code 200.
std::pair<HomeApi::Reply, HomeApi::Reply> toldEitherWay(std::function<void(bool)> done)
{
    auto shared = std::make_shared<std::function<void(bool)>>(std::move(done));
    return {[shared](const JXResponseModel &reply) {
                if (*shared)
                    (*shared)(reply.isSuccess());
            },
            [shared](const JXResponseModel &) {
                if (*shared)
                    (*shared)(false);
            }};
}
} // namespace

QString HomeApi::url(const QString &path)
{
    return AppSettings::dataUrl() + path;
}

void HomeApi::get(const QString &path, const JXParameters &parameters, Options options, QObject *context, Reply success,
                  Reply failure)
{
    manager()->JKGet(url(path), {}, options.loadingOverlay, options.commonHeaders, parameters, context,
                     std::move(success), failure ? std::move(failure) : Reply(ignore));
}

void HomeApi::post(const QString &path, const JXParameters &parameters, Options options, QObject *context,
                   Reply success, Reply failure)
{
    manager()->JKPOST(url(path), {}, options.loadingOverlay, options.commonHeaders, parameters, context,
                      std::move(success), failure ? std::move(failure) : Reply(ignore));
}

void HomeApi::currentPlan(QObject *context, std::function<void(const PlanEntity &)> running,
                          std::function<void(qint64 code)> noPlan, std::function<void()> failed)
{
    get(
        QStringLiteral("/api/home/findPlanEntity"), {}, quiet(), context,
        [running = std::move(running), noPlan = std::move(noPlan)](const JXResponseModel &reply) {
            if (reply.isSuccess()) {
                if (running)
                    running(PlanEntity(reply.data));
            } else if (noPlan) {
                noPlan(reply.code);
            }
        },
        [failed = std::move(failed)](const JXResponseModel &) {
            if (failed)
                failed();
        });
}

void HomeApi::switchPhase(QObject *context, std::function<void(bool switched)> done)
{
    const auto [success, failure] = toldEitherWay(std::move(done));
    post(QStringLiteral("/api/home/startPlanning"), {}, withOverlay(), context, success, failure);
}

void HomeApi::waterInfo(QObject *context, std::function<void(const QJsonObject &water)> loaded)
{
    get(QStringLiteral("/api/water/getWaterInfo"), {}, withOverlay(), context,
        [loaded = std::move(loaded)](const JXResponseModel &reply) {
            if (reply.isSuccess() && loaded)
                loaded(reply.data);
        });
}

void HomeApi::addCup(QObject *context, std::function<void()> done)
{
    get(QStringLiteral("/api/water/createWaterInfo"), {}, withOverlay(), context,
        [done = std::move(done)](const JXResponseModel &reply) {
            if (reply.isSuccess() && done)
                done();
        });
}

void HomeApi::removeDrink(const QString &id, QObject *context, std::function<void()> done)
{
    get(QStringLiteral("/api/water/delWaterInfo"), {{QStringLiteral("id"), id}}, withOverlay(), context,
        [done = std::move(done)](const JXResponseModel &reply) {
            if (reply.isSuccess() && done)
                done();
        });
}

void HomeApi::statistics(QObject *context, std::function<void(const QJsonObject &stats)> loaded)
{
    get(QStringLiteral("/api/home/statisticalData"), {{QStringLiteral("type"), QStringLiteral("1")}}, withOverlay(),
        context, [loaded = std::move(loaded)](const JXResponseModel &reply) {
            if (reply.isSuccess() && loaded)
                loaded(reply.data);
        });
}

void HomeApi::history(QObject *context, std::function<void(const QJsonArray &rows)> loaded)
{
    get(QStringLiteral("/api/task/byHistoryInfo"), {}, quiet(), context,
        [loaded = std::move(loaded)](const JXResponseModel &reply) {
            if (!reply.isSuccess() || !loaded)
                return;
            // The service answers with a list, which the reply record keeps under "value"; anything
            // else is no history at all.
            const QJsonValue value = reply.data.value(QStringLiteral("value"));
            if (value.isArray())
                loaded(value.toArray());
        });
}

void HomeApi::knowledgeTips(QObject *context, std::function<void(const QJsonArray &entries)> loaded)
{
    get(QStringLiteral("/api/home/getKnowledgeList"), {{QStringLiteral("page"), QStringLiteral("1")}}, withOverlay(),
        context, [loaded = std::move(loaded)](const JXResponseModel &reply) {
            if (reply.isSuccess() && loaded)
                loaded(arrayForKey(reply.data, QStringLiteral("value")));
        });
}

void HomeApi::dietList(QObject *context, std::function<void(const QJsonObject &diet)> loaded)
{
    get(QStringLiteral("/api/home/getDietList"), {{QStringLiteral("page"), QStringLiteral("1")}}, withOverlay(),
        context, [loaded = std::move(loaded)](const JXResponseModel &reply) {
            if (reply.isSuccess() && loaded)
                loaded(reply.data);
        });
}

void HomeApi::saveDietChoice(const QString &ids, QObject *context, std::function<void(bool saved)> done)
{
    const auto [success, failure] = toldEitherWay(std::move(done));
    get(QStringLiteral("/api/home/updateDietDefault"), {{QStringLiteral("ids"), ids}}, withOverlay(), context, success,
        failure);
}
