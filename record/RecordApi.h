#pragma once

#include "core/JXBaseNetworking.h"
#include "core/JXResponseModel.h"
#include "core/RequestScope.h"
#include "core/ServicePaths.h"
#include "core/WaterApi.h"
#include "record/RecordDayData.h"

#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <functional>

class QObject;

// The record tab's calls of the fasting-data service (record tab, water, steps, current weight,
// diet and body-state records, photo uploads), all with the common headers. `context` is the
// screen or sheet the answer is for: once it is gone nothing is called.
class RecordApi final
{
public:
    RecordApi() = delete;

    // The day the record tab shows: only the newest request of it is answered.
    static constexpr RequestSlot daySlot{"day"};

    using Reply = std::function<void(const JXResponseModel &)>;
    // Once per save: true for a reply with code 200. Any other outcome has already told the user
    // that the save failed.
    using Saved = std::function<void(bool saved)>;

    // A value the user chose, sent as a GET with the overlay. `changes`: the slots of `context`
    // whose reads this save makes out of date (see JXRequest::changes).
    static void save(DataPath path, const JXParameters &parameters, QObject *context, Saved saved,
                     const QStringList &changes = {});

    // The records of one day ("yyyy-MM-dd"), without the overlay. `accepted` gets the day read from
    // a reply with code 200; `refused` gets any other outcome with the message already shown ("" when
    // none was, transport failures included). Only the newest request of `context` is answered.
    static void dayRecords(const QString &day, QObject *context, std::function<void(const RecordDayData &day)> accepted,
                           std::function<void(const QString &shownMessage)> refused);

    // The water page reads every answer of its newest request; only one with code 200 is `accepted`.
    // A service not reached answers too, not `reached` and without data.
    struct WaterInfo
    {
        bool accepted = false;
        QJsonObject data;
        WaterDay day; // read from data
        bool reached = true;
    };
    static void waterInfo(QObject *context, std::function<void(const WaterInfo &)> answer);
    static void addCup(QObject *context, Saved saved);
    // The goal or cup-size sheet's choice, as RecordWaterLogic::updateParameters gives it.
    static void updateWater(const JXParameters &choice, QObject *context, Saved saved);

    static void setStepTarget(const QString &target, QObject *context, Saved saved);
    // Kilograms with one decimal, "60.0".
    static void setCurrentWeight(const QString &weight, QObject *context, Saved saved);

    // The body-state page's mood and state lists; only a reply with code 200 is handed on.
    static void moodList(QObject *context, std::function<void(const QJsonObject &data)> accepted);

    enum class Record { Diet, BodyState };
    // Creates a record (form POST with the overlay; this road shows no toast of its own).
    static void createRecord(Record record, const JXParameters &parameters, QObject *context, Reply answer,
                             Reply failure);

    // Uploads one record photo (JPEG). `uploaded` gets the identifier the service gave it; a reply
    // without one, another code or a transport failure calls `failed`.
    static void uploadPhoto(const QByteArray &jpeg, QObject *context,
                            std::function<void(const QString &imageId)> uploaded, std::function<void()> failed);

    // Says something went wrong the way the request layer does (tests record it).
    static void showError(const QString &text);
};
