// The stand-in script files (advertisement and one-tap login) as the stand-ins read them from the
// files NOMVARA_AD_SCRIPT and NOMVARA_ONETAP_SCRIPT name, then a splash load and a token request
// played from the script up to the first turn of the event loop.

#include "FuzzSupport.h"

#include "platform/services/AdMediationStandIn.h"
#include "platform/services/OneTapStandIn.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

namespace {
QString scriptPath;

class Receiver final : public MediationEventReceiver
{
public:
    void mediationEvent(MediationAd *, MediationEvent, const MediationEventInfo &) override { ++events; }
    int events = 0;
};
} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    static QCoreApplication app(*argc, *argv);
    static QTemporaryDir dir;
    scriptPath = dir.filePath(QStringLiteral("script.json"));
    qputenv("NOMVARA_AD_SCRIPT", scriptPath.toLocal8Bit());
    qputenv("NOMVARA_ONETAP_SCRIPT", scriptPath.toLocal8Bit());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    {
        QFile file(scriptPath);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        file.write(reinterpret_cast<const char *>(data), qint64(size));
    }

    Receiver receiver;
    AdMediationStandIn ads;
    std::unique_ptr<MediationAd> splash = ads.createSplash(QStringLiteral("slot"), nullptr, &receiver, 3.0, false);
    ads.load(splash.get());
    std::unique_ptr<MediationAd> banner = ads.createBanner(QStringLiteral("slot"), nullptr, QSize(375, 60), 30, &receiver);
    ads.load(banner.get());

    OneTapStandIn oneTap;
    oneTap.setAuthSDKInfo(QStringLiteral("secret"), [](const QVariantMap &) {});
    oneTap.getLoginToken(5.0, nullptr, {}, {}, {}, [](const QVariantMap &result) { result.size(); });

    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return 0;
}
