/*
 * Maps each named colour to its "#RRGGBB" text in one switch, and builds painting colours from
 * that same text. Because color() goes through hex(), style sheets and painted widgets cannot
 * drift apart: a changed value here reaches both.
 */
#include "platform/ui/Theme.h"

namespace Theme {

QString hex(Colour colour)
{
    switch (colour) {
    case Colour::Brand:
        return QStringLiteral("#27CE99");
    case Colour::BrandDark:
        return QStringLiteral("#00BF84");
    case Colour::Eating:
        return QStringLiteral("#FFAA47");
    case Colour::TextPrimary:
        return QStringLiteral("#333333");
    case Colour::TextSecondary:
        return QStringLiteral("#999999");
    case Colour::TextMuted:
        return QStringLiteral("#666666");
    case Colour::TextDark:
        return QStringLiteral("#0C0C0D");
    case Colour::OptionIdle:
        return QStringLiteral("#AFB3CC");
    case Colour::TabIdle:
        return QStringLiteral("#98A6BF");
    case Colour::PageBackground:
        return QStringLiteral("#F5F6F8");
    case Colour::Separator:
        return QStringLiteral("#EEF0F4");
    case Colour::Warning:
        return QStringLiteral("#FF7B7B");
    case Colour::White:
        return QStringLiteral("#FFFFFF");
    case Colour::BrandPale:
        return QStringLiteral("#EEFAF5");
    case Colour::BrandTint:
        return QStringLiteral("#F2FCF8");
    case Colour::FieldBackground:
        return QStringLiteral("#F7F8FA");
    case Colour::Outline:
        return QStringLiteral("#DDE1ED");
    case Colour::Ink:
        return QStringLiteral("#1F2233");
    case Colour::TextSoft:
        return QStringLiteral("#8E94AD");
    case Colour::TextFaint:
        return QStringLiteral("#BBBBBB");
    case Colour::AccentBlue:
        return QStringLiteral("#749CFE");
    case Colour::Divider:
        return QStringLiteral("#F0F0F0");
    case Colour::Black:
        return QStringLiteral("#000000");
    case Colour::Hairline:
        return QStringLiteral("#EEEEEE");
    case Colour::ControlTrack:
        return QStringLiteral("#F2F3F5");
    case Colour::TextDisabled:
        return QStringLiteral("#AAAAAA");
    case Colour::SectionBackground:
        return QStringLiteral("#F8F8F8");
    }
    // Reached only by a value outside the named ones, such as a cast integer, which then comes out
    // as black. A new enumerator needs its own case above, or it ends up here too.
    return QStringLiteral("#000000");
}

// Parses the hex text, which leaves the colour opaque, then sets the alpha over it. For example,
// Brand with alpha 128 gives red 39, green 206, blue 153 at about half opacity.
QColor color(Colour colour, int alpha)
{
    QColor result(hex(colour));
    result.setAlpha(alpha);
    return result;
}

} // namespace Theme
