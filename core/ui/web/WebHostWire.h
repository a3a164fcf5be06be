#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <optional>

// The messages between the app and its web page host process: each one a compact JSON object
// behind its length (4 bytes, big-endian). Both sides read with a Decoder and refuse what is not
// such a frame; what a well-formed message means is checked by its receiver.
namespace WebHostWire {

// A frame longer than this is refused: no message of ours comes near it.
constexpr qsizetype kMaxFrame = 4 * 1024 * 1024;

QByteArray encode(const QJsonObject &message);

class Decoder
{
public:
    void feed(const QByteArray &bytes);
    // The next whole message; nothing when more bytes are needed or once the stream is broken.
    std::optional<QJsonObject> next();
    // The stream held a frame that is too long or not a JSON object: everything after it is
    // refused, as frames can no longer be told apart.
    bool broken() const { return m_broken; }

private:
    QByteArray m_buffer;
    bool m_broken = false;
};

// Members of a received message, read without trusting their types: a missing or wrongly typed
// member reads as empty (or -1 for an identifier, which names no page).
QString text(const QJsonObject &message, const char *key);
qint64 identifier(const QJsonObject &message, const char *key);

} // namespace WebHostWire
