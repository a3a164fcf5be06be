/*
 * Finds a band by exact name in a fixed table and converts the row's two hex strings to colours.
 */
#include "record/weight/WeightBmiBand.h"

#include "core/ui/UIColorHex.h"

std::optional<WeightBmiBand> WeightBmiBand::forName(const QString &content)
{
    struct Row
    {
        const char16_t *name;
        const char *value;
        const char *badge;
    };
    // The last two names share their colours, and only there do value text and badge differ.
    static const Row rows[] = {
        {u"体重过轻", "#23E1FF", "#23E1FF"}, {u"正常体重", "#00BF84", "#00BF84"}, {u"超重", "#FFC117", "#FFC117"},
        {u"重度超重", "#FF8000", "#F03B0F"}, {u"严重超重", "#FF8000", "#F03B0F"},
    };
    for (const Row &row : rows) {
        if (content == QStringView(row.name))
            return WeightBmiBand{colorWithHexString(QString::fromLatin1(row.value)),
                                 colorWithHexString(QString::fromLatin1(row.badge))};
    }
    // Names aren't trimmed, so a trailing space also ends here.
    return std::nullopt;
}
