#pragma once

#include "platform/ui/Theme.h"

#include <QString>

class QLabel;
class QWidget;

// Small widget makers shared by the plan screens, so every row reads the same. Colours are the
// theme's; labels come from PlainLabel.
namespace PlanStyle {

// The theme colours of the image popup's title and text.
inline constexpr Theme::Colour kTitle = Theme::Colour::TextDark;
inline constexpr Theme::Colour kGrey = Theme::Colour::TextSecondary;

// A plain-text label in the named font (the image popup's labels).
QLabel *label(QWidget *parent, const QString &fontName, qreal points, Theme::Colour colour, const QString &text = {});
// A white card with rounded corners inside a row.
QWidget *card(QWidget *parent);
// The row's section title with a green mark in front of it.
QLabel *sectionTitle(QWidget *parent, const QString &text);

} // namespace PlanStyle
