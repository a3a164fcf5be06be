// The stand-in script files (advertisement and one-tap login) as the stand-ins read them from the
// files NOMVARA_AD_SCRIPT and NOMVARA_ONETAP_SCRIPT name, then a splash load and a token request
// played from the script up to the first turn of the event loop.

#include "FuzzSupport.h"

#include "platform/services/AdMediationStandIn.h"
#include "platform/services/OneTapStandIn.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonDocument>
#include <QTemporaryDir>

namespace {
QString scriptPath;

class Receiver final : public MediationEventReceiver
{
public:
    void mediationEvent(MediationAd *, MediationEvent, const MediationEventInfo &) override { ++events; }
    int events = 0;
};

// A splash and a banner load and a token request, played up to the first turn of the event loop.
void play(AdMediationStandIn &ads, OneTapStandIn &oneTap)
{
    Receiver receiver;
    std::unique_ptr<MediationAd> splash = ads.createSplash(QStringLiteral("slot"), nullptr, &receiver, 3.0, false);
    ads.load(splash.get());
    std::unique_ptr<MediationAd> banner =
        ads.createBanner(QStringLiteral("slot"), nullptr, QSize(375, 60), 30, &receiver);
    ads.load(banner.get());

    oneTap.setAuthSDKInfo(QStringLiteral("secret"), [](const QVariantMap &) {});
    oneTap.getLoginToken(5.0, nullptr, {}, {}, {}, [](const QVariantMap &result) { result.size(); });

    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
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
    // The stand-ins read their files into 1 MB buffers: through the files only now and then, or
    // the run spends its time mapping pages; otherwise the script is parsed as they parse it.
    if (size % 16 == 0) {
        {
            QFile file(scriptPath);
            if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
                return 0;
            file.write(reinterpret_cast<const char *>(data), qint64(size));
        }
        AdMediationStandIn ads;
        OneTapStandIn oneTap;
        play(ads, oneTap);
        return 0;
    }
    const QJsonObject script = QJsonDocument::fromJson(fuzz::bytes(data, size)).object();
    AdMediationStandIn ads(script);
    OneTapStandIn oneTap(script);
    play(ads, oneTap);
    return 0;
}
