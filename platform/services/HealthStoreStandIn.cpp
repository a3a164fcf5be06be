/*
 * Answers step queries from a JSON file that is read again on each query, so edits show up without
 * a restart. Parsing drops bad entries, the query then keeps those that overlap the asked period,
 * and the answer is posted to the event loop. An unset path or a file that can't be opened gives
 * an empty list with no error text.
 */
#include "platform/services/HealthStoreStandIn.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimer>

QList<HealthSample> HealthStoreStandIn::samplesFromJson(const QByteArray &json)
{
    const QJsonDocument doc = QJsonDocument::fromJson(json);
    // Accepts either a bare array or an object holding it under "samples"; text that fails to
    // parse ends up as an empty array.
    const QJsonArray array = doc.isArray() ? doc.array() : doc.object().value(QStringLiteral("samples")).toArray();
    QList<HealthSample> samples;
    for (const QJsonValue &value : array) {
        const QJsonObject o = value.toObject();
        HealthSample s;
        s.start = QDateTime::fromString(o.value(QStringLiteral("start")).toString(), Qt::ISODate);
        s.end = QDateTime::fromString(o.value(QStringLiteral("end")).toString(), Qt::ISODate);
        // A missing or non-numeric count becomes -1, which the check below rejects, while a real 0
        // is kept.
        s.quantity = o.value(QStringLiteral("count")).toDouble(-1);
        const QJsonValue entered = o.value(QStringLiteral("userEntered"));
        // Both 1 and true count as entered by hand, since toInt() gives 0 for a boolean and
        // toBool() gives false for a number.
        s.userEntered = entered.toInt() == 1 || entered.toBool();
        if (!s.start.isValid() || !s.end.isValid() || s.end < s.start || s.quantity < 0)
            continue;
        samples.append(s);
    }
    return samples;
}

void HealthStoreStandIn::requestAuthorizationToRead(const QStringList &, QObject *context,
                                                    std::function<void(bool, const QString &)> done)
{
    if (done && context)
        QTimer::singleShot(0, context, [done] { done(true, QString()); });
}

void HealthStoreStandIn::querySamples(const QString &type, const QDateTime &start, const QDateTime &end,
                                      QObject *context,
                                      std::function<void(const QList<HealthSample> &, const QString &)> done)
{
    if (!done || !context)
        return;
    QList<HealthSample> result;
    const QString path = qEnvironmentVariable("NOMVARA_HEALTH_SAMPLES");
    if (type == QLatin1String(kStepCount) && !path.isEmpty()) {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            for (const HealthSample &s : samplesFromJson(file.read(4 << 20)))
                if (s.end > start && s.start < end)
                    result.append(s);
    }
    // With context as the receiver, the timer's call is dropped if that object dies first.
    QTimer::singleShot(0, context, [done, result] { done(result, QString()); });
}
