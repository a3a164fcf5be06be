/*
 * Builds each of the record tab's service calls as one chain from DataClient or WaterApi, ending
 * in send(). Saves of a chosen value meet in sendSave, which boils the outcome down to a bool and
 * reports any failure through SaveFailure. Reads hand on parsed data or the reply's own object,
 * while createRecord leaves the raw reply to its caller. No state is kept between calls: the
 * callbacks are copied or moved into the request's handlers, because the answer arrives after the
 * function has returned.
 */
#include "record/RecordApi.h"

#include "core/JXDictionaryAccessors.h"
#include "core/JXRequestFeedback.h"
#include "core/ServiceClients.h"
#include "core/WaterApi.h"
#include "record/sheets/SaveFailure.h"

namespace {
// A value the user chose: sent with the overlay, every outcome but a save told to the user.
void sendSave(JXRequest request, QObject *context, RecordApi::Saved saved)
{
    request.caller(context)
        .loadingOverlay()
        .onAnswer([saved](const JXResponseModel &reply) {
            // onAnswer also runs for refused replies, so the code has to be tested here before the
            // save counts as done.
            const bool accepted = reply.code == 200;
            if (!accepted)
                SaveFailure::refused(reply);
            // An empty `saved` is allowed, and calling an empty std::function would throw, hence
            // the test here and in onFailure. The user is told of the failure before the caller
            // hears of it.
            if (saved)
                saved(accepted);
        })
        .onFailure([saved](const JXResponseModel &failure) {
            SaveFailure::failed(failure);
            if (saved)
                saved(false);
        })
        .send();
}
} // namespace

void RecordApi::save(DataPath path, const JXParameters &parameters, QObject *context, Saved saved,
                     const QStringList &changes)
{
    JXRequest request = DataClient::get(path);
    // The chain's result is dropped because the calls fill the named request itself, which is then
    // moved into sendSave.
    request.parameters(parameters).changes(changes);
    sendSave(std::move(request), context, std::move(saved));
}

// Three outcomes become two callbacks: a refusal passes on its message, and a transport failure
// passes "". RecordViewController takes the empty text as its cue to show a message of its own.
// Both callbacks must be set, as neither is tested before the call.
void RecordApi::dayRecords(const QString &day, QObject *context, std::function<void(const RecordDayData &)> accepted,
                           std::function<void(const QString &)> refused)
{
    // One day at a time: the answer for a day picked before the newest request is dropped, so a
    // slow answer never replaces the day picked after it.
    DataClient::get(DataPaths::getRecordInfo)
        .parameters({{QStringLiteral("date"), day}})
        .caller(context)
        .slot(daySlot)
        .onAccepted([accepted](const QJsonObject &data) { accepted(RecordDayData::fromData(data)); })
        .onRefused([refused](const JXResponseModel &reply) {
            refused(reply.msg); // a non-empty message has been shown
        })
        .onFailure([refused](const JXResponseModel &) { refused(QString()); })
        .send();
}

void RecordApi::waterInfo(QObject *context, std::function<void(const WaterInfo &)> answer)
{
    WaterApi::info()
        .caller(context)
        .loadingOverlay()
        .onAnswer([answer](const JXResponseModel &reply) {
            // `reached` keeps its default of true, so a reply with code 500 gives accepted false,
            // reached true and whatever data came with it.
            answer(WaterInfo{reply.code == 200, reply.data, WaterDay::fromData(reply.data)});
        })
        .onFailure([answer](const JXResponseModel &) {
            answer(WaterInfo{false, {}, {}, false});
        })
        .send();
}

void RecordApi::addCup(QObject *context, Saved saved)
{
    sendSave(WaterApi::addCup(), context, std::move(saved));
}

void RecordApi::updateWater(const JXParameters &choice, QObject *context, Saved saved)
{
    sendSave(WaterApi::update(choice), context, std::move(saved));
}

void RecordApi::setStepTarget(const QString &target, QObject *context, Saved saved)
{
    // Uses save()'s default empty `changes`, so this request marks no other read as out of date.
    save(DataPaths::reportPedometer, {{QStringLiteral("target"), target}}, context, std::move(saved));
}

void RecordApi::setCurrentWeight(const QString &weight, QObject *context, Saved saved)
{
    save(DataPaths::setCurrentWeight, {{QStringLiteral("current_weight"), weight}}, context, std::move(saved));
}

void RecordApi::moodList(QObject *context, std::function<void(const QJsonObject &)> accepted)
{
    // Only onAccepted is set, so the caller hears nothing through this callback after a refusal or
    // a transport failure.
    DataClient::get(DataPaths::byMoodList).caller(context).loadingOverlay().onAccepted(std::move(accepted)).send();
}

void RecordApi::createRecord(Record record, const JXParameters &parameters, QObject *context, Reply answer,
                             Reply failure)
{
    // Everything but Diet takes the body-state path, so a new Record value would be sent there too
    // until this choice is extended.
    const DataPath path =
        record == Record::Diet ? DataPaths::createDietRecordInfo : DataPaths::createPhysicalRecordInfo;
    // `answer` receives replies of any code, so the caller has to check reply.code itself;
    // `failure` covers the transport.
    DataClient::post(path)
        .parameters(parameters)
        .caller(context)
        .loadingOverlay()
        .onAnswer(std::move(answer))
        .onFailure(std::move(failure))
        .send();
}

void RecordApi::uploadPhoto(const QByteArray &jpeg, QObject *context, std::function<void(const QString &)> uploaded,
                            std::function<void()> failed)
{
    DataClient::upload(DataPaths::upload, JXUploadFile{"file", "image_url.jpg", "image/jpg", jpeg})
        .caller(context)
        .onAnswer([uploaded, failed](const JXResponseModel &reply) {
            const QString id = stringFromValue(reply.data.value(QLatin1String("image_id")));
            // Code 200 without an image_id still counts as failed, so `uploaded` never receives an
            // empty identifier.
            if (reply.code != 200 || id.isEmpty())
                failed();
            else
                uploaded(id);
        })
        .onFailure([failed](const JXResponseModel &) { failed(); })
        .send();
}

void RecordApi::showError(const QString &text)
{
    DataClient::feedback().showError(text);
}
