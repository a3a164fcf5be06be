#pragma once

#include "platform/services/HealthStore.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <functional>

// Today's step total from the health store. The count stays on the device; nothing is sent.
class RecordStepCounter final
{
public:
    RecordStepCounter() = delete;

    // The sum of the samples, each cut to a whole number first.
    static qint64 sum(const QList<HealthSample> &samples);
    // The day of `now` from 00:00:00 to 23:59:59 in `now`'s time zone.
    static QDateTime startOfDay(const QDateTime &now);
    static QDateTime endOfDay(const QDateTime &now);
    // Asks for read access and queries today; `done` gets the total (0 when unavailable, refused or
    // failed), on the main thread and only while `context` exists.
    static void todaySteps(HealthStore &store, QObject *context, std::function<void(qint64)> done);
};
