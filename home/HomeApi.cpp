/*
 * Sends the home tab's requests for the plan, water, statistics, history, tips and meals. A
 * request method builds one request, ties it to the caller's context object and sends it; the
 * result comes later through callbacks, as a typed value where the reply carries data. The plan
 * methods sort refusals from failures themselves, while the others act on accepted answers.
 * Callbacks called directly here are tested first, so an empty one is skipped.
 */
#include "home/HomeApi.h"

#include "core/JXDictionaryAccessors.h"
#include "core/JXRequestFeedback.h"
#include "core/ServiceClients.h"
#include "core/WaterApi.h"

// An answer that is not a success goes to noPlan with its code, so the caller can tell the reasons
// apart. It does not count as a failure: failed is tied to onFailure alone.
void HomeApi::currentPlan(QObject *context, std::function<void(const PlanEntity &)> running,
                          std::function<void(qint64 code)> noPlan, std::function<void()> failed)
{
    DataClient::get(DataPaths::findPlanEntity)
        .caller(context)
        .slot(planSlot)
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

// Each handler shows its message, if it has one, before it calls done, so done need not show
// another for the same outcome.
void HomeApi::switchPhase(QObject *context, std::function<void(SwitchOutcome)> done)
{
    // This road shows no toast of its own: every outcome but a switch is said here, in the
    // service's words when it gave some.
    const auto say = [](const QString &text) { DataClient::feedback().showError(text); };
    const QString failed = QStringLiteral("切换失败，请稍后重试");
    // Each of the three handlers keeps its own copy of done, since any of them may be the one to
    // run; moving it into the first would leave the others with nothing to call.
    DataClient::post(DataPaths::startPlanning)
        .caller(context)
        .oneAtATime(switchKey)
        .changes({planSlot, WaterApi::slot})
        .loadingOverlay()
        .onAnswer([done, say, failed](const JXResponseModel &reply) {
            if (!reply.isSuccess()) {
                // A message made only of spaces counts as none and gives way to the standard text.
                const QString refusal = reply.msg.trimmed();
                say(refusal.isEmpty() ? failed : refusal);
            }
            // Refusals come through here as well, so the outcome is taken from the reply and not
            // assumed to be a switch.
            if (done)
                done(reply.isSuccess() ? SwitchOutcome::Switched : SwitchOutcome::NotSwitched);
        })
        .whenOutcomeUnknown([done, say] {
            // Kept apart from NotSwitched because the service may have made the switch although
            // its answer was lost. A caller that treated this as a failure could go on showing the
            // old phase.
            say(QStringLiteral("网络不稳定，切换可能已完成，正在为你刷新"));
            if (done)
                done(SwitchOutcome::MayHaveSwitched);
        })
        .onFailure([done, say, failed](const JXResponseModel &) {
            say(failed);
            if (done)
                done(SwitchOutcome::NotSwitched);
        })
        .send();
}

// There is no failure callback: when the answer is not accepted, loaded is not called, so the
// caller must not wait for it to leave a busy state.
void HomeApi::waterInfo(QObject *context, std::function<void(const WaterDay &water)> loaded)
{
    WaterApi::info()
        .caller(context)
        .loadingOverlay()
        .onAccepted([loaded = std::move(loaded)](const QJsonObject &data) {
            if (loaded)
                loaded(WaterDay::fromData(data));
        })
        .send();
}

// The reply's data is dropped and done carries no new amount, so a caller that shows the total has
// to ask for it again, for example with waterInfo().
void HomeApi::addCup(QObject *context, std::function<void()> done)
{
    WaterApi::addCup()
        .caller(context)
        .loadingOverlay()
        .onAccepted([done = std::move(done)](const QJsonObject &) {
            if (done)
                done();
        })
        .send();
}

// As with addCup(), done reports acceptance only and says nothing about what is left of the day.
void HomeApi::removeDrink(const QString &id, QObject *context, std::function<void()> done)
{
    WaterApi::removeDrink(id)
        .caller(context)
        .loadingOverlay()
        .onAccepted([done = std::move(done)](const QJsonObject &) {
            if (done)
                done();
        })
        .send();
}

// The statistics are built for the call and handed over by reference, so loaded must copy what it
// wants to keep.
void HomeApi::statistics(QObject *context, std::function<void(const FastingStatistics &stats)> loaded,
                         std::function<void(bool said)> failed)
{
    DataClient::get(DataPaths::statisticalData)
        .parameters({{QStringLiteral("type"), QStringLiteral("1")}})
        .caller(context)
        .slot(statisticsSlot)
        .loadingOverlay()
        .onAccepted([loaded = std::move(loaded)](const QJsonObject &data) {
            if (loaded)
                loaded(FastingStatistics::fromData(data));
        })
        .onNothingRead(failed)
        .send();
}

void HomeApi::history(QObject *context, std::function<void(const QJsonArray &rows)> loaded,
                      std::function<void(bool said)> failed)
{
    DataClient::get(DataPaths::byHistoryInfo)
        .caller(context)
        .slot(historySlot)
        .onAccepted([loaded = std::move(loaded)](const QJsonObject &data) {
            // The service answers with a list, which the reply record keeps under "value"; anything
            // else is no history at all.
            const QJsonValue value = data.value(QStringLiteral("value"));
            // An empty list still reaches loaded, as a history without rows.
            if (value.isArray() && loaded)
                loaded(value.toArray());
        })
        .onNothingRead(failed)
        .send();
}

// The load methods here do not call this themselves; they report to their failed callbacks, and
// the caller decides whether to show the text.
void HomeApi::showLoadFailed()
{
    DataClient::feedback().showError(QStringLiteral("加载失败，请稍后重试"));
}

void HomeApi::knowledgeTips(QObject *context, std::function<void(const QJsonArray &entries)> loaded,
                            std::function<void()> failed)
{
    DataClient::get(DataPaths::getKnowledgeList)
        .parameters({{QStringLiteral("page"), QStringLiteral("1")}})
        .caller(context)
        .loadingOverlay()
        .onAccepted([loaded = std::move(loaded)](const QJsonObject &data) {
            if (loaded)
                loaded(arrayForKey(data, QStringLiteral("value")));
        })
        .onDone([failed = std::move(failed)](bool accepted) {
            // onDone also reports accepted answers, so the test keeps failed from being called
            // after loaded.
            if (!accepted && failed)
                failed();
        })
        .send();
}

void HomeApi::dietList(QObject *context, std::function<void(const MealChoiceModel &diet)> loaded,
                       std::function<void()> failed)
{
    DataClient::get(DataPaths::getDietList)
        .parameters({{QStringLiteral("page"), QStringLiteral("1")}})
        .caller(context)
        .slot(dietSlot)
        .loadingOverlay()
        .onAccepted([loaded = std::move(loaded)](const QJsonObject &data) {
            // The model is local to this handler and loaded gets a reference to it, valid only
            // during the call; a screen that keeps the choice has to copy it.
            MealChoiceModel diet;
            diet.fill(data);
            if (loaded)
                loaded(diet);
        })
        .onDone([failed = std::move(failed)](bool accepted) {
            if (!accepted && failed)
                failed();
        })
        .send();
}

// The ids go out as given, with no check here for an empty text. The single callback gets both
// results, true for an accepted save and false otherwise.
void HomeApi::saveDietChoice(const QString &ids, QObject *context, std::function<void(bool saved)> done)
{
    DataClient::get(DataPaths::updateDietDefault)
        .parameters({{QStringLiteral("ids"), ids}})
        .caller(context)
        .oneAtATime(dietSaveKey)
        .loadingOverlay()
        .onDone(std::move(done))
        .send();
}
