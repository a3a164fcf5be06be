/*
 * Checks texts for content and converts them to and from percent-encoding. Both directions work on
 * UTF-8 bytes, not on characters, and both first pass the input through nonNull(). The decoder
 * gives up with an empty text on a bad escape, so an empty result can mean empty input or a
 * failure.
 */
#include "kept/core/NSStringJXExpand.h"

#include <QStringDecoder>

namespace JXExpand {

bool isValid(const QString &text)
{
    return !text.isEmpty();
}

QString nonNull(const QString &text)
{
    // A null text comes back as an empty text that is not null.
    return isValid(text) ? text : QString(QLatin1String(""));
}

QString URLEncodedString(const QString &text)
{
    static const char hex[] = "0123456789ABCDEF";
    const QByteArray utf8 = nonNull(text).toUtf8();
    QString out;
    // The longest case is three characters for each byte.
    out.reserve(utf8.size() * 3);
    for (const char ch : utf8) {
        // A plain char may be negative, and the shift below would then index outside the hex
        // table.
        const auto c = static_cast<unsigned char>(ch);
        const bool keep = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                          c == '_' || c == '.' || c == '~';
        if (keep) {
            out += QLatin1Char(char(c));
        } else {
            out += QLatin1Char('%');
            // The high half comes first: "é" is the bytes C3 A9 and becomes "%C3%A9".
            out += QLatin1Char(hex[c >> 4]);
            out += QLatin1Char(hex[c & 0xF]);
        }
    }
    return out;
}

QString URLDecodedString(const QString &text)
{
    const QString s = nonNull(text);
    QByteArray bytes;
    bytes.reserve(s.size());
    const QByteArray utf8 = s.toUtf8();
    auto hexValue = [](char c) -> int {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        return -1;
    };
    for (qsizetype i = 0; i < utf8.size(); ++i) {
        const char c = utf8.at(i);
        if (c != '%') {
            bytes += c;
            continue;
        }
        // Two digits must follow: "%4" is refused, "%41" passes.
        if (i + 2 >= utf8.size())
            return QString(QLatin1String(""));
        const int hi = hexValue(utf8.at(i + 1));
        const int lo = hexValue(utf8.at(i + 2));
        if (hi < 0 || lo < 0)
            return QString(QLatin1String(""));
        // For "%41" this is 4 * 16 + 1 = 65, the letter "A".
        bytes += char(hi * 16 + lo);
        i += 2;
    }
    // Decoding waits until all bytes are gathered because one character may span several escapes.
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString result = decoder(bytes);
    if (decoder.hasError())
        return QString(QLatin1String(""));
    return result;
}

} // namespace JXExpand
