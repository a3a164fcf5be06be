#pragma once

#include "core/JXBaseNetworking.h"

#include <QJsonObject>
#include <QString>
#include <QStringList>

// What the water page derives from the water reply and its pickers, kept apart from the widgets.
class RecordWaterLogic final
{
public:
    RecordWaterLogic() = delete;

    static constexpr int kGoalTag = 10;
    static constexpr int kCupTag = 20;

    // Tag 10: the daily goals "100" … "5000"; any other tag: the cup sizes "100" … "500".
    static QStringList pickerValues(int tag);
    static QString pickerTitle(int tag);
    // The updateWaterInfo parameters for the row picked in a list; a row outside the list counts as
    // row 0 so a stale index never reads past the end.
    static JXParameters updateParameters(const QStringList &values, int row);
    // The same for a value of the user's own, which the list need not hold ("250").
    static JXParameters updateParameters(const QStringList &values, const QString &value);

    // finish_num / water_total in single precision; 0 when the goal is 0, missing or negative, so no
    // infinite or undefined share reaches the wave.
    static double progress(const QJsonObject &data);

    // A figure the reply does not hold shows as "--", never as nothing or 0.
    static QString figure(const QJsonObject &data, const char *key);
    static QString goalText(const QJsonObject &data); // "%@ml" of water_total
    static QString cupText(const QJsonObject &data);  // "%@ml" of volume
    static QString needText(const QJsonObject &data); // "还需在喝%@杯" of need_num
    static QString entryVolumeText(const QJsonObject &entry);
    // "%ld%%" of the truncated share × 100.
    static QString percentText(double progress);
};
