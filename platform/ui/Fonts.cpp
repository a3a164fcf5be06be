/*
 * Builds each QFont on one family, with a pixel size and a weight that is either given by the
 * caller or read out of a font name. The public functions differ in how they choose the weight and
 * all end in make(), so a change there reaches every font.
 */
#include "platform/ui/Fonts.h"

#include <cmath>

namespace {

QFont make(qreal points, QFont::Weight weight)
{
    QFont font(Fonts::family());
    font.setStyleHint(QFont::SansSerif);
    // Qt needs a pixel size above zero: 0.3 rounds to 0 and is raised to 1, while 12.5 rounds up
    // to 13.
    font.setPixelSize(std::max(1, int(std::lround(points))));
    font.setWeight(weight);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

QFont::Weight weightOfName(const QString &name)
{
    // Searches the whole name without regard to case. Longer words must be tested before the
    // shorter ones they contain: "semibold" also contains "bold", and "ultralight" contains
    // "light", so with the order swapped "PingFangSC-Semibold" would come out as Bold.
    const QString n = name.toLower();
    // The weight is the part after the last '-' ("PingFangSC-Medium"), or a word in the name.
    if (n.contains(QLatin1String("ultralight")) || n.contains(QLatin1String("thin")))
        return QFont::ExtraLight;
    if (n.contains(QLatin1String("light")))
        return QFont::Light;
    if (n.contains(QLatin1String("semibold")) || n.contains(QLatin1String("demibold")))
        return QFont::DemiBold;
    if (n.contains(QLatin1String("heavy")) || n.contains(QLatin1String("black")))
        return QFont::Black;
    if (n.contains(QLatin1String("bold")))
        return QFont::Bold;
    if (n.contains(QLatin1String("medium")))
        return QFont::Medium;
    return QFont::Normal;
}

} // namespace

namespace Fonts {

QString family()
{
    return QStringLiteral("Noto Sans CJK SC");
}

QFont named(const QString &name, qreal points)
{
    return make(points, weightOfName(name));
}

QFont system(qreal points, QFont::Weight weight)
{
    return make(points, weight);
}

QFont boldSystem(qreal points)
{
    return make(points, QFont::Bold);
}

QFont regular(qreal points)
{
    return make(points, QFont::Normal);
}

QFont medium(qreal points)
{
    return make(points, QFont::Medium);
}

QFont semibold(qreal points)
{
    return make(points, QFont::DemiBold);
}

} // namespace Fonts
