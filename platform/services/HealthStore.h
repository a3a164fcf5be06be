#pragma once

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <functional>

struct HealthSample
{
    QDateTime start;
    QDateTime end;
    double quantity = 0;      // steps for the step-count type
    bool userEntered = false; // typed in by the person rather than measured
};

// The phone's health store, read only. Answers come later on the main thread and are dropped when
// the context is gone.
class HealthStore
{
public:
    static constexpr const char *kStepCount = "HKQuantityTypeIdentifierStepCount";

    virtual ~HealthStore() = default;

    virtual bool isHealthDataAvailable() const = 0;
    virtual void requestAuthorizationToRead(const QStringList &types, QObject *context,
                                            std::function<void(bool success, const QString &error)> done) = 0;
    // Samples of the type that overlap [start, end).
    virtual void querySamples(const QString &type, const QDateTime &start, const QDateTime &end, QObject *context,
                              std::function<void(const QList<HealthSample> &samples, const QString &error)> done) = 0;

    static HealthStore &shared();
    static void setShared(HealthStore *store);
};
