#pragma once

#include <QFont>
#include <QSizeF>
#include <QString>

// Text measurement as labels lay text out.
namespace TextSize {

// The text with its line breaks ("\n", "\r\n", "\r") as the line separators QTextLayout breaks at;
// as long as the text, so format ranges keep their places.
QString withLineBreaks(const QString &text);

// Size of the text laid out as a label wraps it (at word boundaries, inside a word only when the
// word alone is wider than the width), with `lineSpacing` points between lines; lines that would
// pass a positive `maxHeight` are left out (the first line always counts). Not rounded.
QSizeF layoutSize(const QString &text, const QFont &font, qreal width, qreal lineSpacing = 0, qreal maxHeight = 0);
// Bounding size of the text wrapped within maxSize, with 4 points between lines.
QSizeF sizeWithText(const QString &text, const QFont &font, const QSizeF &maxSize);
// Height of a label of that width showing the text on any number of lines.
qreal getLabelHeightByWidth(const QString &text, qreal width, const QFont &font);
// Width of a one-line label showing the text (the height does not constrain it).
qreal getLableWithByHeight(const QString &text, qreal height, const QFont &font);

} // namespace TextSize
