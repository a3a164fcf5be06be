// Web addresses handed to the web page screen: what it loads, how it re-encodes a query, the
// origin the bridge is bound to, and the script carrying the user identifier.

#include "FuzzSupport.h"

#include "core/ui/web/WebAddress.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input = fuzz::bytes(data, size);
    const QString address = fuzz::text(input);
    const QUrl url = WebAddress::loadableUrl(address);
    WebAddress::origin(url);
    WebAddress::origin(QUrl(address));
    WebAddress::reencode(address);
    WebAddress::userIdScript(address);
    return 0;
}
