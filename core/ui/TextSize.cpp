/*
 * Measures text in two ways: by building the lines with QTextLayout, where spacing and a height
 * limit are needed, and by asking QFontMetricsF for simple label sizes. The label helpers and
 * sizeWithText() round up to whole points so that a label given the result does not cut off a
 * fraction, while layoutSize() returns the exact values.
 */
#include "core/ui/TextSize.h"

#include <QFontMetricsF>
#include <QTextLayout>
#include <cmath>

namespace TextSize {

QString withLineBreaks(const QString &text)
{
    QString out = text;
    for (qsizetype i = 0; i < out.size(); ++i) {
        const QChar c = out.at(i);
        if (c == QLatin1Char('\n')) {
            out[i] = QChar::LineSeparator;
        } else if (c == QLatin1Char('\r')) {
            // "\r\n" is one break: the "\r" becomes a character of no width.
            const bool pair = i + 1 < out.size() && out.at(i + 1) == QLatin1Char('\n');
            // Characters are swapped one for one: "a\r\nb" stays four long, with the zero-width
            // character at index 1 and the separator at index 2.
            out[i] = pair ? QChar(0x200B) : QChar(QChar::LineSeparator);
        }
    }
    return out;
}

QSizeF layoutSize(const QString &text, const QFont &font, qreal width, qreal lineSpacing, qreal maxHeight)
{
    if (text.isEmpty())
        return QSizeF(0, 0);
    QTextLayout layout(withLineBreaks(text), font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    qreal height = 0;
    qreal widest = 0;
    int lines = 0;
    while (true) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        // The width comes first: the line's height and natural width are known only after it is
        // set.
        line.setLineWidth(width);
        const qreal top = height + (lines > 0 ? lineSpacing : 0);
        if (maxHeight > 0 && top + line.height() > maxHeight && lines > 0)
            break;
        line.setPosition(QPointF(0, top));
        height = top + line.height();
        widest = qMax(widest, line.naturalTextWidth());
        ++lines;
    }
    layout.endLayout();
    return QSizeF(widest, height);
}

QSizeF sizeWithText(const QString &text, const QFont &font, const QSizeF &maxSize)
{
    // A width of 0 or less means no limit, with 1e6 standing in for it; a height of 0 or less also
    // lifts the height limit.
    const QSizeF size = layoutSize(text, font, maxSize.width() > 0 ? maxSize.width() : 1e6, 4, maxSize.height());
    return QSizeF(std::ceil(size.width()), std::ceil(size.height()));
}

qreal getLabelHeightByWidth(const QString &text, qreal width, const QFont &font)
{
    const QFontMetricsF fm(font);
    const QRectF r = fm.boundingRect(QRectF(0, 0, width, 1e6), Qt::TextWordWrap | Qt::TextWrapAnywhere, text);
    return std::ceil(r.height());
}

qreal getLableWithByHeight(const QString &text, qreal height, const QFont &font)
{
    Q_UNUSED(height)
    // The widest line: line breaks start new lines, they do not add up.
    const QFontMetricsF fm(font);
    qreal widest = 0;
    for (const QString &line : withLineBreaks(text).split(QChar::LineSeparator))
        widest = qMax(widest, fm.horizontalAdvance(line));
    return std::ceil(widest);
}

} // namespace TextSize
