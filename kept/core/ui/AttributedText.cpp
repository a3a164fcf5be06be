/*
 * Keeps a plain text with a list of format ranges, and measures or paints it through QTextLayout.
 * The colour and font setters all go through addFormat(), which appends, so the list stays in call
 * order. Both measurements and draw() build a fresh layout and run it through layoutHeight(), so
 * the same width and font give the same line breaks on paper and in the numbers.
 */
#include "kept/core/ui/AttributedText.h"
#include "core/ui/TextSize.h"

#include <QPainter>
#include <cmath>

// In a text of 5 characters, start 3 with length 2 is kept (3 + 2 = 5), while start 3 with length
// 3 is dropped whole.
void AttributedText::addFormat(const QTextCharFormat &format, int start, int length)
{
    // A range outside the text is left out, not clipped.
    if (start < 0 || length <= 0 || start + length > m_text.size())
        return;
    QTextLayout::FormatRange range;
    range.start = start;
    range.length = length;
    range.format = format;
    m_formats.append(range);
}

void AttributedText::setTextColor(const QColor &color)
{
    setTextColor(color, 0, int(m_text.size()));
}

void AttributedText::setTextColor(const QColor &color, int start, int length)
{
    if (!color.isValid())
        return;
    QTextCharFormat format;
    format.setForeground(color);
    addFormat(format, start, length);
}

void AttributedText::setFont(const QFont &font)
{
    setFont(font, 0, int(m_text.size()));
}

void AttributedText::setFont(const QFont &font, int start, int length)
{
    QTextCharFormat format;
    format.setFont(font);
    addFormat(format, start, length);
}

AttributedText &AttributedText::setAttributedsWithLineSpacing(qreal lineSpacing, qreal paragraphSpacing,
                                                              Qt::Alignment alignment, QTextOption::WrapMode wrap)
{
    m_lineSpacing = lineSpacing;
    m_paragraphSpacing = paragraphSpacing;
    m_alignment = alignment;
    m_wrap = wrap;
    return *this;
}

// Reads the whole list without stopping early, so the range added last wins where ranges overlap.
// Ranges that carry only a font are passed over.
QColor AttributedText::colorAt(int position) const
{
    QColor result;
    for (const auto &f : m_formats) {
        if (position >= f.start && position < f.start + f.length && f.format.hasProperty(QTextFormat::ForegroundBrush))
            result = f.format.foreground().color();
    }
    return result;
}

AttributedText AttributedText::stringWithHighLightSubstring(const QString &text, const QString &part,
                                                            const QColor &color)
{
    AttributedText result(text);
    if (part.isEmpty())
        return result;
    // Search on from the end of each match, so a part the overwrite would still match (spaces)
    // cannot loop forever.
    qsizetype from = 0;
    while (true) {
        const qsizetype at = text.indexOf(part, from);
        if (at < 0)
            break;
        result.setTextColor(color, int(at), int(part.size()));
        from = at + part.size();
    }
    return result;
}

// Stacks the lines and returns the bottom of the last one. The gap goes before every line but the
// first: three lines of height 20 with spacing 4 give 20 + 4 + 20 + 4 + 20 = 68. The lines stay in
// the layout for the caller to read or draw.
qreal AttributedText::layoutHeight(QTextLayout &layout, qreal width) const
{
    QTextOption option;
    option.setWrapMode(m_wrap);
    option.setAlignment(m_alignment);
    layout.setTextOption(option);
    layout.setFormats(QList<QTextLayout::FormatRange>(m_formats.cbegin(), m_formats.cend()));
    layout.beginLayout();
    qreal y = 0;
    int lines = 0;
    while (true) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        // Must come before height() is read: the line is filled with text only when it gets its
        // width.
        line.setLineWidth(width);
        if (lines > 0)
            y += m_lineSpacing;
        line.setPosition(QPointF(0, y));
        y += line.height();
        ++lines;
    }
    layout.endLayout();
    return y;
}

qreal AttributedText::getAttributedStringLabelHeightByWidth(qreal width, const QFont &baseFont) const
{
    QTextLayout layout(TextSize::withLineBreaks(m_text), baseFont);
    return std::ceil(layoutHeight(layout, width));
}

qreal AttributedText::getAttributedStringLableWithByHeight(qreal height, const QFont &baseFont) const
{
    Q_UNUSED(height)
    QTextLayout layout(TextSize::withLineBreaks(m_text), baseFont);
    // At this width lines in practice end only at the text's own breaks, so the widest one is the
    // width needed.
    layoutHeight(layout, 1e6);
    qreal w = 0;
    for (int i = 0; i < layout.lineCount(); ++i)
        w = qMax(w, layout.lineAt(i).naturalTextWidth());
    return std::ceil(w);
}

void AttributedText::draw(QPainter *painter, const QRectF &rect, const QFont &baseFont, const QColor &baseColor) const
{
    QTextLayout layout(TextSize::withLineBreaks(m_text), baseFont);
    layoutHeight(layout, rect.width());
    painter->save();
    painter->setPen(baseColor);
    layout.draw(painter, rect.topLeft());
    painter->restore();
}
