#include "record/RecordApi.h"

#include "core/AppSettings.h"
#include "core/JXDictionaryAccessors.h"
#include "core/JXNetworkingRequestManager.h"
#include "core/JXRequestFeedback.h"
#include "record/sheets/SaveFailure.h"

namespace {
JXNetworkingRequestManager *manager()
{
    return JXNetworkingRequestManager::sharedJXNetworkingRequestManager();
}
} // namespace

QString RecordApi::url(const QString &path)
{
    return AppSettings::dataUrl() + path;
}

void RecordApi::get(const QString &path, const JXParameters &parameters, Options options, QObject *context,
                    Reply answer, Reply failure)
{
    if (!failure)
        failure = [](const JXResponseModel &) {};
    manager()->JKGet(url(path), {}, options.loading, true, parameters, context, std::move(answer), std::move(failure));
}

void RecordApi::save(const QString &path, const JXParameters &parameters, QObject *context, Saved saved)
{
    get(
        path, parameters, Options{}, context,
        [saved](const JXResponseModel &reply) {
            const bool accepted = reply.code == 200;
            if (!accepted)
                SaveFailure::refused(reply);
            if (saved)
                saved(accepted);
        },
        [saved](const JXResponseModel &failure) {
            SaveFailure::failed(failure);
            if (saved)
                saved(false);
        });
}

void RecordApi::dayRecords(const QString &day, QObject *context, std::function<void(const QJsonObject &)> accepted,
                           std::function<void(const QString &)> refused)
{
    get(
        QStringLiteral("/api/answe/getRecordInfo"), {{QStringLiteral("date"), day}}, Options{.loading = false}, context,
        [accepted, refused](const JXResponseModel &reply) {
            if (reply.code != 200)
                refused(reply.msg); // the request manager has shown a non-empty message
            else
                accepted(reply.data);
        },
        [refused](const JXResponseModel &) { refused(QString()); });
}

void RecordApi::waterInfo(QObject *context, std::function<void(const WaterInfo &)> answer)
{
    get(QStringLiteral("/api/water/getWaterInfo"), {}, Options{}, context,
        [answer = std::move(answer)](const JXResponseModel &reply) {
            answer(WaterInfo{reply.code == 200, reply.data});
        });
}

void RecordApi::addCup(QObject *context, Saved saved)
{
    save(QStringLiteral("/api/water/createWaterInfo"), {}, context, std::move(saved));
}

void RecordApi::updateWater(const JXParameters &choice, QObject *context, Saved saved)
{
    save(QStringLiteral("/api/water/updateWaterInfo"), choice, context, std::move(saved));
}

void RecordApi::setStepTarget(const QString &target, QObject *context, Saved saved)
{
    save(QStringLiteral("/api/home/reportPedometer"), {{QStringLiteral("target"), target}}, context, std::move(saved));
}

void RecordApi::setCurrentWeight(const QString &weight, QObject *context, Saved saved)
{
    save(QStringLiteral("/api/weight/setCurrentWeight"), {{QStringLiteral("current_weight"), weight}}, context,
         std::move(saved));
}

void RecordApi::moodList(QObject *context, std::function<void(const QJsonObject &)> accepted)
{
    get(QStringLiteral("/api/answe/byMoodList"), {}, Options{}, context,
        [accepted = std::move(accepted)](const JXResponseModel &reply) {
            if (reply.code == 200)
                accepted(reply.data);
        });
}

void RecordApi::createRecord(Record record, const JXParameters &parameters, QObject *context, Reply answer,
                             Reply failure)
{
    const QString path = record == Record::Diet ? QStringLiteral("/api/answe/createDietRecordInfo")
                                                : QStringLiteral("/api/answe/createPhysicalRecordInfo");
    manager()->JKPOST(url(path), {}, true, true, parameters, context, std::move(answer), std::move(failure));
}

void RecordApi::uploadPhoto(const QByteArray &jpeg, QObject *context, std::function<void(const QString &)> uploaded,
                            std::function<void()> failed)
{
    manager()->JKUpload(
        url(QStringLiteral("/api/answe/upload")), JXUploadFile{"file", "image_url.jpg", "image/jpg", jpeg}, context,
        [uploaded, failed](const JXResponseModel &reply) {
            const QString id = stringFromValue(reply.data.value(QLatin1String("image_id")));
            if (reply.code != 200 || id.isEmpty())
                failed();
            else
                uploaded(id);
        },
        [failed](const JXResponseModel &) { failed(); });
}

void RecordApi::showError(const QString &text)
{
    manager()->feedback().showError(text);
}
