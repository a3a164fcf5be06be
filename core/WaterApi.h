#pragma once

#include "core/JXRequest.h"
#include "core/RequestScope.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

// Today's water as the service counts it, read once from a water reply.
struct WaterDay
{
    QString finishNum;     // millilitres drunk
    QString waterTotal;    // the day's goal in millilitres
    QString volume;        // one cup in millilitres
    QString needNum;       // cups still to drink
    QString currentWeight; // kilograms as text; "" when none
    QJsonArray history;    // the drinks of the day, newest first
    QJsonObject data;      // the reply's data object as it came

    static WaterDay fromData(const QJsonObject &data);
};

// The water endpoints, which the home tab and the record tab's water page both use: each request
// is described here once (path, parameters, the slot it reads or changes) and handed to the
// feature, which adds its own caller, overlay, toast and callbacks and sends it.
class WaterApi final
{
public:
    WaterApi() = delete;

    // What a water read fills; a cup more or less makes older reads of it out of date.
    static constexpr RequestSlot slot{"water"};

    [[nodiscard]] static JXRequest info();
    [[nodiscard]] static JXRequest addCup();
    [[nodiscard]] static JXRequest removeDrink(const QString &id);
    // The goal or cup-size choice ("water_total" and "volume", one of them empty).
    [[nodiscard]] static JXRequest update(const JXParameters &choice);
};
