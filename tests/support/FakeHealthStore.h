/*
 * Answers health queries from fields a test sets beforehand. Each request copies what it will
 * answer at the time of the call and queues the callback on the context object, so an answer needs
 * a running event loop and is dropped if the context is destroyed first.
 */
#pragma once

#include "platform/services/HealthStore.h"

#include <QDateTime>
#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QStringList>

#include <functional>

// Step samples handed back on a later turn, like the phone's store.
class FakeHealthStore final : public HealthStore
{
public:
    bool available = true;
    bool authorize = true;
    QList<HealthSample> samples;
    QDateTime queriedStart, queriedEnd;
    int queries = 0;

    bool isHealthDataAvailable() const override { return available; }
    void requestAuthorizationToRead(const QStringList &, QObject *context,
                                    std::function<void(bool, const QString &)> done) override
    {
        const bool ok = authorize;
        QMetaObject::invokeMethod(
            context, [done, ok] { done(ok, QString()); }, Qt::QueuedConnection);
    }
    void querySamples(const QString &, const QDateTime &start, const QDateTime &end, QObject *context,
                      std::function<void(const QList<HealthSample> &, const QString &)> done) override
    {
        // The range is recorded but not applied: samples outside it are returned too.
        ++queries;
        queriedStart = start;
        queriedEnd = end;
        // Copied now, so changing samples before the event loop runs affects the next query, not
        // this one.
        const QList<HealthSample> s = samples;
        QMetaObject::invokeMethod(
            context, [done, s] { done(s, QString()); }, Qt::QueuedConnection);
    }
};
