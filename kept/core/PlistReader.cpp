/*
 * Parses an XML property list by recursive descent over a stream reader. value() picks the
 * conversion by element name and calls itself, directly or through dictionary(), for nested
 * values. Each value consumes its own end tag, so the caller's next nextElement() sees a sibling
 * or the container's end. The first failure is kept in m_error, stops the container loops and
 * makes parse() discard the result. A Parser serves a single document, since its reader only moves
 * forward.
 */
#include "kept/core/PlistReader.h"

#include <QDateTime>
#include <QFile>
#include <QVariantList>
#include <QVariantMap>
#include <QXmlStreamReader>

namespace {

class Parser
{
public:
    explicit Parser(const QByteArray &xml) : m_xml(xml) {}

    QVariant parse(QString *error)
    {
        QVariant result;
        if (!nextElement() || m_xml.name() != QLatin1String("plist")) {
            fail(QStringLiteral("no plist element"));
        } else if (!nextElement()) {
            fail(QStringLiteral("empty plist"));
        } else {
            // The outermost value has depth 1, so 64 nested levels are accepted and the 65th is
            // refused.
            result = value(1);
            // Only the closing </plist> may follow the one value.
            if (m_error.isEmpty() && nextElement())
                fail(QStringLiteral("more than one value in plist"));
        }
        // nextElement() also returns false when the XML itself is broken, which looks like a
        // normal end to the loops. This check tells a truncated file from a finished one.
        if (m_error.isEmpty() && m_xml.hasError())
            fail(m_xml.errorString());
        if (!m_error.isEmpty()) {
            if (error)
                *error = m_error;
            // Containers may already hold entries read before the failure; returning an invalid
            // value drops them.
            return {};
        }
        if (error)
            error->clear();
        return result;
    }

private:
    // Advances to the next start element inside the current one; false at its end.
    bool nextElement()
    {
        while (!m_xml.atEnd()) {
            const auto token = m_xml.readNext();
            if (token == QXmlStreamReader::StartElement)
                return true;
            // Child values have consumed their end tags already, so this one closes the current
            // container.
            if (token == QXmlStreamReader::EndElement)
                return false;
            // Comments and whitespace between elements are passed over; other text is an error.
            if (token == QXmlStreamReader::Characters && !m_xml.isWhitespace()) {
                fail(QStringLiteral("stray text"));
                return false;
            }
        }
        return false;
    }

    // Later errors are usually consequences of the first, so they do not overwrite it.
    void fail(const QString &message)
    {
        if (m_error.isEmpty())
            m_error = message;
    }

    // Reads up to and including the end tag; a child element inside raises a reader error that
    // parse() picks up.
    QString text() { return m_xml.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement); }

    // Reads the value whose start element is current.
    QVariant value(int depth)
    {
        if (depth > PlistReader::maxDepth) {
            fail(QStringLiteral("nested too deeply"));
            return {};
        }
        const QString name = m_xml.name().toString();
        if (name == QLatin1String("dict"))
            return dictionary(depth);
        if (name == QLatin1String("array")) {
            QVariantList list;
            // An array ends at its closing tag or at the first failure, so an empty one gives an
            // empty list.
            while (m_error.isEmpty() && nextElement())
                list.append(value(depth + 1));
            return list;
        }
        if (name == QLatin1String("string"))
            return text();
        if (name == QLatin1String("integer")) {
            bool ok = false;
            // Base 10 is fixed, so "0x10" fails, as does a number beyond 64 bits.
            const qlonglong number = text().trimmed().toLongLong(&ok, 10);
            if (!ok)
                fail(QStringLiteral("bad integer"));
            return number;
        }
        if (name == QLatin1String("real")) {
            bool ok = false;
            const double number = text().trimmed().toDouble(&ok);
            if (!ok)
                fail(QStringLiteral("bad real"));
            return number;
        }
        if (name == QLatin1String("true") || name == QLatin1String("false")) {
            // Even whitespace between the tags counts as content.
            if (!text().isEmpty())
                fail(QStringLiteral("boolean with content"));
            return name == QLatin1String("true");
        }
        if (name == QLatin1String("date")) {
            // A text ending in "Z" is read as UTC; one without a zone is taken as local time and
            // converted below.
            const QDateTime date = QDateTime::fromString(text().trimmed(), Qt::ISODate);
            if (!date.isValid())
                fail(QStringLiteral("bad date"));
            return date.toUTC();
        }
        if (name == QLatin1String("data")) {
            // Base64 in property lists is often wrapped and indented; simplified() turns each run
            // of whitespace into one space, which replace() then removes.
            const auto decoded = QByteArray::fromBase64Encoding(text().toLatin1().simplified().replace(' ', ""));
            if (!decoded)
                fail(QStringLiteral("bad data"));
            return decoded.decoded;
        }
        fail(QStringLiteral("unknown element ") + name);
        return {};
    }

    // Keys and values are siblings in the XML, so each pass of the loop takes two elements: the
    // key, then its value.
    QVariant dictionary(int depth)
    {
        QVariantMap map;
        while (m_error.isEmpty() && nextElement()) {
            if (m_xml.name() != QLatin1String("key")) {
                fail(QStringLiteral("dict entry without key"));
                break;
            }
            const QString key = text();
            if (!nextElement()) {
                fail(QStringLiteral("key without value"));
                break;
            }
            // When a key appears twice, the later value replaces the earlier one.
            map.insert(key, value(depth + 1));
        }
        return map;
    }

    QXmlStreamReader m_xml;
    QString m_error;
};

} // namespace

QVariant PlistReader::read(const QByteArray &xml, QString *error)
{
    return Parser(xml).parse(error);
}

QVariant PlistReader::readFile(const QString &path, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = file.errorString();
        return {};
    }
    // Checked before readAll(), so an oversized file is never loaded into memory; a file of
    // exactly the limit is still read.
    if (file.size() > maxFileSize) {
        if (error)
            *error = QStringLiteral("file too large");
        return {};
    }
    return read(file.readAll(), error);
}
