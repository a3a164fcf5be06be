#pragma once

class QPainter;
class QWidget;

// The look of the data tab's cards: white with corners of 12, thin dividers inset 16 from the sides.
namespace DataCard {

// Antialiased, fills the card's rounded rectangle; the painter is left for what goes on it.
void paintBackground(QPainter &painter, const QWidget *card);
// A horizontal divider across the card at `y`.
void paintDivider(QPainter &painter, const QWidget *card, double y);

} // namespace DataCard
