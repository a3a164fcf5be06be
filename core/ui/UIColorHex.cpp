/*
 * Turns a hex colour text into a QColor by trimming it, removing the prefixes and reading three
 * pairs of digits. Length alone decides whether the text is refused; the characters are looked at
 * later, pair by pair, in scanHex().
 */
#include "core/ui/UIColorHex.h"

namespace {

// Reads hex digits until the first non-hex character; a pair that starts with one reads as 0.
int scanHex(QStringView pair)
{
    int value = 0;
    for (const QChar c : pair) {
        const int d = QStringView(&c, 1).toInt(nullptr, 16);
        const bool isHex =
            (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('A') && c <= QLatin1Char('F'));
        if (!isHex)
            break;
        // "1F" gives 1 * 16 + 15 = 31; "8G" stops at the G and gives 8.
        value = value * 16 + d;
    }
    return value;
}

} // namespace

QColor colorWithHexString(const QString &color)
{
    return colorWithHexString(color, 1.0);
}

QColor colorWithHexString(const QString &color, double alpha)
{
    const QColor clear(0, 0, 0, 0);
    // Upper case here lets the prefix test and scanHex() check capitals only.
    QString s = color.trimmed().toUpper();
    if (s.size() < 6)
        return clear;
    // "0X" is removed before "#", so "0x#FF8000" is read, while "#0xFF8000" keeps eight characters
    // and gives clear.
    if (s.startsWith(QLatin1String("0X")))
        s = s.mid(2);
    if (s.startsWith(QLatin1Char('#')))
        s = s.mid(1);
    if (s.size() != 6)
        return clear;
    const int r = scanHex(QStringView(s).mid(0, 2));
    const int g = scanHex(QStringView(s).mid(2, 2));
    const int b = scanHex(QStringView(s).mid(4, 2));
    QColor result;
    // "FF8000" arrives as 255, 128 and 0; setRgbF takes 0 to 1, so alpha is clamped to that range.
    result.setRgbF(float(r) / 255.0f, float(g) / 255.0f, float(b) / 255.0f, float(qBound(0.0, alpha, 1.0)));
    return result;
}
