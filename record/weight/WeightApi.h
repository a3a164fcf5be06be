#pragma once

#include "record/RecordApi.h"

#include <QJsonObject>
#include <QString>
#include <functional>

class QObject;

// The weight tab's calls of the fasting-data service. Reads hand on only replies with code 200;
// saves report once whether they were accepted (RecordApi::Saved).
class WeightApi final
{
public:
    WeightApi() = delete;

    struct Progress
    {
        QString currentWeight; // prefill of the height sheet's weight line
        QJsonObject data;      // the progress card's reply
    };
    struct Bmi
    {
        QString beginDate; // WeightBmiReply::beginDate
        QString height;    // WeightBmiReply::height
        QJsonObject data;  // the BMI card's reply
    };

    // With the loading overlay.
    // `failed`, when given, is told of a read that brought nothing: a refusal (`said`: its message
    // was shown) or a failure on the way.
    static void progress(QObject *context, std::function<void(const Progress &)> accepted,
                         std::function<void(bool said)> failed = {});
    // The chart of one period ("0" week, "1" month, …), without the overlay.
    static void records(const QString &type, QObject *context, std::function<void(const QJsonObject &data)> accepted,
                        std::function<void(bool said)> failed = {});
    // Without the overlay.
    static void bmi(QObject *context, std::function<void(const Bmi &)> accepted,
                    std::function<void(bool said)> failed = {});
    // Tells the user the tab could not be loaded.
    static void showLoadFailed();

    // Kilograms with one decimal ("60.0").
    static void setInitialWeight(const QString &initial, const QString &target, QObject *context,
                                 RecordApi::Saved saved);
    static void updateHeight(const QString &height, QObject *context, RecordApi::Saved saved);
    // `recordAt` "yyyy-MM-dd HH:mm:ss".
    static void addWeight(const QString &weight, const QString &recordAt, QObject *context, RecordApi::Saved saved);
};
