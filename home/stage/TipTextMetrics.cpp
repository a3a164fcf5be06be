/*
 * Measures how high a text becomes once wrapped to a width; both public functions share one helper
 * and differ only in the wrap flag.
 */
#include "home/stage/TipTextMetrics.h"

#include <QFontMetricsF>
#include <limits>

namespace {

double measure(const QString &text, const QFont &font, double width, int flags)
{
    if (text.isEmpty() || width <= 0)
        return 0.0;
    // The height is practically unbounded, so only the width shapes the result.
    const QRectF bounds(0, 0, width, std::numeric_limits<float>::max());
    return QFontMetricsF(font).boundingRect(bounds, flags, text).height();
}

} // namespace

double TipTextMetrics::heightForText(const QString &text, const QFont &font, double width)
{
    return measure(text, font, width, Qt::TextWordWrap);
}

double TipTextMetrics::heightWrappingAnywhere(const QString &text, const QFont &font, double width)
{
    return measure(text, font, width, Qt::TextWrapAnywhere);
}
