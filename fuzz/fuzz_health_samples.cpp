// The health-store stand-in's step samples, as read from the file NOMVARA_HEALTH_SAMPLES names
// and filtered for the day the record tab asks about.

#include "FuzzSupport.h"

#include "platform/services/HealthStoreStandIn.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

namespace {
QString samplesPath;
}

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    static QCoreApplication app(*argc, *argv);
    static QTemporaryDir dir;
    samplesPath = dir.filePath(QStringLiteral("samples.json"));
    qputenv("NOMVARA_HEALTH_SAMPLES", samplesPath.toLocal8Bit());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input = fuzz::bytes(data, size);
    HealthStoreStandIn::samplesFromJson(input);
    // The stand-in reads its file into a 4 MB buffer: through the file only now and then, or the
    // run spends its time mapping pages.
    if (size % 16 != 0)
        return 0;
    {
        QFile file(samplesPath);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        file.write(input);
    }
    HealthStoreStandIn store;
    QObject context;
    static const QDateTime start = QDateTime::fromSecsSinceEpoch(1709568000, QTimeZone("Asia/Shanghai"));
    double steps = 0;
    store.querySamples(QString::fromLatin1(HealthStore::kStepCount), start, start.addDays(1), &context,
                       [&steps](const QList<HealthSample> &samples, const QString &) {
                           for (const HealthSample &s : samples)
                               steps += s.quantity;
                       });
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    return 0;
}
