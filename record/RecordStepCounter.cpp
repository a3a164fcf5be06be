/*
 * Adds up today's step samples from the health store. todaySteps runs in two asynchronous stages,
 * first read access and then the query over the bounds from startOfDay and endOfDay, and sum()
 * reduces the samples to one total.
 */
#include "record/RecordStepCounter.h"

#include "core/Clock.h"

#include <cmath>

qint64 RecordStepCounter::sum(const QList<HealthSample> &samples)
{
    qint64 total = 0;
    for (const HealthSample &sample : samples) {
        // Samples typed in by the user do not count. NaN and infinity must go before the cast
        // below, which is undefined for them.
        if (sample.userEntered || !std::isfinite(sample.quantity) || sample.quantity <= 0)
            continue;
        // Cut per sample, not at the end: 10.9 and 5.9 give 15, not 16. The cap keeps the cast
        // within qint64.
        total += static_cast<qint64>(std::trunc(std::min(sample.quantity, 1e12)));
    }
    return total;
}

QDateTime RecordStepCounter::startOfDay(const QDateTime &now)
{
    return QDateTime(now.date(), QTime(0, 0, 0), now.timeZone());
}

QDateTime RecordStepCounter::endOfDay(const QDateTime &now)
{
    return QDateTime(now.date(), QTime(23, 59, 59), now.timeZone());
}

void RecordStepCounter::todaySteps(HealthStore &store, QObject *context, std::function<void(qint64)> done)
{
    if (!store.isHealthDataAvailable())
        return;
    // The pointer is used again when access is answered, so the store has to outlive that
    // callback.
    HealthStore *storePtr = &store;
    store.requestAuthorizationToRead(
        {QString::fromLatin1(HealthStore::kStepCount)}, context,
        [context, storePtr, done](bool success, const QString &) {
            if (!success)
                return;
            // Read after access is answered, so a permission prompt left open past midnight
            // queries the new day.
            const QDateTime now = Clock::shared().now();
            storePtr->querySamples(QString::fromLatin1(HealthStore::kStepCount), startOfDay(now), endOfDay(now),
                                   context, [done](const QList<HealthSample> &samples, const QString &error) {
                                       done(error.isEmpty() ? sum(samples) : 0);
                                   });
        });
}
