#pragma once

#include <QColor>
#include <QString>

// The app's named colours. Screens use these names instead of writing hex values; a style sheet
// takes the hex text (`Theme::hex`), painting code the colour (`Theme::color`).
namespace Theme {

enum class Colour {
    Brand,             // "#27CE99": buttons, chosen options, progress
    BrandDark,         // "#00BF84"
    Eating,            // "#FFAA47": the eating phase
    TextPrimary,       // "#333333"
    TextSecondary,     // "#999999"
    TextMuted,         // "#666666"
    TextDark,          // "#0C0C0D"
    OptionIdle,        // "#AFB3CC": options not chosen
    TabIdle,           // "#98A6BF"
    PageBackground,    // "#F5F6F8"
    Separator,         // "#EEF0F4"
    Warning,           // "#FF7B7B"
    White,             // "#FFFFFF"
    BrandPale,         // "#EEFAF5": the fill of a chosen option card
    BrandTint,         // "#F2FCF8": light green panels and chosen rows
    FieldBackground,   // "#F7F8FA": input fields and grey strips
    Outline,           // "#DDE1ED": outlines of options not chosen
    Ink,               // "#1F2233": questionnaire headings and values
    TextSoft,          // "#8E94AD": questionnaire captions
    TextFaint,         // "#BBBBBB": footnotes
    AccentBlue,        // "#749CFE": the second accent (current weight, chosen sex)
    Divider,           // "#F0F0F0": thin lines inside cards
    Black,             // "#000000": page and section titles
    Hairline,          // "#EEEEEE": grid lines and dividers of sheets and charts
    ControlTrack,      // "#F2F3F5": the grey of a secondary button and a segment's track
    TextDisabled,      // "#AAAAAA": texts of controls that cannot be used yet
    SectionBackground, // "#F8F8F8": grey section backgrounds of the record pages
};

// Six hex digits with a leading "#", as style sheets and the colour helper read them.
QString hex(Colour colour);
// With an alpha of 0 (clear) to 255 (opaque).
QColor color(Colour colour, int alpha = 255);

} // namespace Theme
