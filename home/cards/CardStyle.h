#pragma once

class QWidget;

// Small helpers for the home cards' look: white rounded cards on the page's grey.
namespace CardStyle {

inline constexpr int margin = 15;
// A white card with rounded corners.
QWidget *card(QWidget *parent);

} // namespace CardStyle
