// In-app addresses ("native://host?key=value&...") as the dispatcher and the link reader take them
// apart: prefixes, the raw query, strict percent-decoding, and the whole dispatch to a handler.

#include "FuzzSupport.h"

#include "kept/core/ui/JXDispatcher.h"
#include "kept/core/ui/JXGeneralUtils.h"

#include <QCoreApplication>

namespace {
// Takes whatever reaches it, as a registered screen opener would.
class RecordingHandler final : public JXDispatchDelegate
{
public:
    void dispatch(const QMap<QString, QString> &parameters, const JXDispatchBlock &block, ViewController *) override
    {
        received += parameters.size();
        if (block)
            block({});
    }
    qsizetype received = 0;
};
} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    static QCoreApplication app(*argc, *argv);
    auto handler = std::make_shared<RecordingHandler>();
    JXDispatcher::registerDispatch(
        {{QStringLiteral("plan"), handler}, {QStringLiteral("web"), handler}, {QStringLiteral(""), handler}});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString address = fuzz::text(fuzz::bytes(data, size));
    JXDispatcher::isPrefixValid(address);
    JXDispatcher::isNativePrefix(address);
    JXDispatcher::isWebPrefix(address);
    JXDispatcher::dictionaryFromQuery(JXDispatcher::rawQuery(address));
    JXDispatcher::dictionaryFromQuery(address);
    QString decoded;
    JXDispatcher::percentDecode(address, &decoded);
    JXGeneralUtils::dictionaryFromLinkUrl(address);
    JXDispatcher::dispatch(address, [](const QVariantMap &) {});
    QCoreApplication::sendPostedEvents();
    return 0;
}
