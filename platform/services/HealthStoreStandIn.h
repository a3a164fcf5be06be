#pragma once

#include "platform/services/HealthStore.h"

// Step samples come from the JSON file named by NOMVARA_HEALTH_SAMPLES (default: none):
//   [{"start": "2024-03-01T08:00:00", "end": "2024-03-01T08:30:00", "count": 1200}, ...]
// Times without an offset are local time. Unreadable entries are skipped.
class HealthStoreStandIn final : public HealthStore
{
public:
    bool isHealthDataAvailable() const override { return true; }
    void requestAuthorizationToRead(const QStringList &types, QObject *context,
                                    std::function<void(bool, const QString &)> done) override;
    void querySamples(const QString &type, const QDateTime &start, const QDateTime &end, QObject *context,
                      std::function<void(const QList<HealthSample> &, const QString &)> done) override;

    static QList<HealthSample> samplesFromJson(const QByteArray &json);
};
