// Colour texts ("#27CE99", "0XFFFFFF") as replies and the screens give them.

#include "FuzzSupport.h"

#include "core/ui/UIColorHex.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input = fuzz::bytes(data, size);
    const QString text = fuzz::text(input);
    colorWithHexString(text);
    const double alpha = input.size() >= 9 ? qFromUnaligned<double>(input.constData() + 1) : 0.5;
    colorWithHexString(text, alpha);
    return 0;
}
