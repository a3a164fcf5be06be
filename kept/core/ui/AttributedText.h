#pragma once

#include <QColor>
#include <QFont>
#include <QList>
#include <QString>
#include <QTextLayout>

// A text with colours and fonts over ranges, laid out with QTextLayout (never parsed as markup).
class AttributedText
{
public:
    AttributedText() = default;
    explicit AttributedText(const QString &text) : m_text(text) {}

    QString text() const { return m_text; }
    void setTextColor(const QColor &color);
    void setTextColor(const QColor &color, int start, int length);
    void setFont(const QFont &font);
    void setFont(const QFont &font, int start, int length);
    // Exactly lineSpacing points between lines; returns *this.
    AttributedText &setAttributedsWithLineSpacing(qreal lineSpacing, qreal paragraphSpacing, Qt::Alignment alignment,
                                                  QTextOption::WrapMode wrap);
    qreal lineSpacing() const { return m_lineSpacing; }
    Qt::Alignment alignment() const { return m_alignment; }

    QList<QTextLayout::FormatRange> formats() const { return m_formats; }
    QColor colorAt(int position) const; // invalid when none set there

    // A text with every occurrence of the part coloured.
    static AttributedText stringWithHighLightSubstring(const QString &text, const QString &part, const QColor &color);

    // Measurement with a base font.
    qreal getAttributedStringLabelHeightByWidth(qreal width, const QFont &baseFont) const;
    qreal getAttributedStringLableWithByHeight(qreal height, const QFont &baseFont) const;

    // Draws into a rectangle.
    void draw(class QPainter *painter, const QRectF &rect, const QFont &baseFont, const QColor &baseColor) const;

private:
    void addFormat(const QTextCharFormat &format, int start, int length);
    qreal layoutHeight(QTextLayout &layout, qreal width) const;

    QString m_text;
    QList<QTextLayout::FormatRange> m_formats;
    qreal m_lineSpacing = 0;
    qreal m_paragraphSpacing = 0;
    Qt::Alignment m_alignment = Qt::AlignLeft;
    QTextOption::WrapMode m_wrap = QTextOption::WrapAtWordBoundaryOrAnywhere;
};
