/*
 * Turns JSON objects into length-prefixed frames and cuts a byte stream back into objects. Bytes
 * gather through feed() in one buffer, from which next() takes at most one frame per call, so a
 * reader repeats it until it returns nothing and then asks broken() whether the stream failed or
 * merely ran dry.
 */
#include "core/ui/web/WebHostWire.h"

#include <QJsonDocument>
#include <QtEndian>
#include <cmath>

namespace WebHostWire {

QByteArray encode(const QJsonObject &message)
{
    const QByteArray body = QJsonDocument(message).toJson(QJsonDocument::Compact);
    QByteArray frame(4, '\0');
    // The length counts the body alone: {"a":1} is 7 bytes, so the prefix is 00 00 00 07 and the
    // frame 11 bytes.
    qToBigEndian<quint32>(quint32(body.size()), frame.data());
    return frame + body;
}

void Decoder::feed(const QByteArray &bytes)
{
    if (!m_broken)
        m_buffer.append(bytes);
}

std::optional<QJsonObject> Decoder::next()
{
    if (m_broken || m_buffer.size() < 4)
        return std::nullopt;
    const quint32 length = qFromBigEndian<quint32>(m_buffer.constData());
    // Checked before the body has arrived, so an oversized length is refused at once instead of
    // being buffered for.
    if (length > quint32(kMaxFrame)) {
        m_broken = true;
        m_buffer.clear();
        return std::nullopt;
    }
    // The prefix stays in the buffer, so the next call reads the same length again.
    if (m_buffer.size() < 4 + qsizetype(length))
        return std::nullopt;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(m_buffer.mid(4, length), &error);
    m_buffer.remove(0, 4 + length);
    if (error.error != QJsonParseError::NoError || !document.isObject()) {
        m_broken = true;
        m_buffer.clear();
        return std::nullopt;
    }
    return document.object();
}

QString text(const QJsonObject &message, const char *key)
{
    const QJsonValue value = message.value(QLatin1String(key));
    return value.isString() ? value.toString() : QString();
}

qint64 identifier(const QJsonObject &message, const char *key)
{
    const QJsonValue value = message.value(QLatin1String(key));
    if (!value.isDouble())
        return -1;
    const double number = value.toDouble();
    // Whole numbers that a double holds exactly; anything else names nothing.
    if (!std::isfinite(number) || number < 0 || number > 9007199254740992.0 || std::floor(number) != number)
        return -1;
    return qint64(number);
}

} // namespace WebHostWire
