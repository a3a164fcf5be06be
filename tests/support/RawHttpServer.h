#pragma once

#include <QByteArray>
#include <QSslCertificate>
#include <QSslKey>
#include <QSslSocket>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <functional>

// Answers every connection on 127.0.0.1 with fixed bytes and closes it, keeping the raw bytes it
// received: for transport faults an HTTP library will not produce (a body cut short, a reply
// without Content-Type) and for headers it would not report (empty values). Lives on the test's
// thread.
//
// With a script instead of fixed bytes, the script gets the socket once a request's headers have
// arrived and does what a hostile peer does (see the helpers below). With a certificate and key
// it speaks TLS.
class RawHttpServer : public QTcpServer
{
public:
    using Script = std::function<void(QTcpSocket *socket)>;

    explicit RawHttpServer(QByteArray response, QObject *parent = nullptr)
        : RawHttpServer(fixedAnswer(std::move(response)), parent)
    {
    }

    explicit RawHttpServer(Script script, QObject *parent = nullptr) : QTcpServer(parent), m_script(std::move(script))
    {
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = nextPendingConnection()) {
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    const QByteArray bytes = socket->readAll();
                    m_received += bytes;
                    if (socket->property("answered").toBool())
                        return;
                    QByteArray seen = socket->property("seen").toByteArray() + bytes;
                    socket->setProperty("seen", seen);
                    if (!seen.contains("\r\n\r\n"))
                        return;
                    socket->setProperty("answered", true);
                    ++m_requests;
                    m_script(socket);
                });
            }
        });
        listen(QHostAddress::LocalHost);
    }

    // TLS with this certificate (PEM) and key (PEM).
    void useTls(const QByteArray &certificatePem, const QByteArray &keyPem)
    {
        m_certificate = QSslCertificate(certificatePem, QSsl::Pem);
        m_key = QSslKey(keyPem, QSsl::Rsa, QSsl::Pem);
    }

    // Everything the clients sent (request lines, headers, bodies).
    QByteArray received() const { return m_received; }
    int requestCount() const { return m_requests; }
    QString baseUrl() const
    {
        return QStringLiteral("%1://127.0.0.1:%2").arg(m_key.isNull() ? "http" : "https").arg(serverPort());
    }

    // Hostile peers.
    static Script fixedAnswer(QByteArray response)
    {
        return [response = std::move(response)](QTcpSocket *socket) {
            socket->write(response);
            socket->flush();
            socket->disconnectFromHost();
        };
    }
    // Headers, then body bytes without end (chunked), as fast as the client reads them.
    static Script endlessBody()
    {
        return [](QTcpSocket *socket) {
            socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nTransfer-Encoding: chunked\r\n\r\n"
                          "1\r\n[\r\n");
            const QByteArray chunk = QByteArray::number(64 * 1024, 16) + "\r\n" + QByteArray(64 * 1024, '1') + "\r\n";
            auto *pump = new QTimer(socket);
            QObject::connect(pump, &QTimer::timeout, socket, [socket, chunk] {
                if (socket->state() == QAbstractSocket::ConnectedState && socket->bytesToWrite() < 1024 * 1024)
                    socket->write(chunk);
            });
            pump->start(0);
        };
    }
    // Headers that promise a body, then silence with the connection open.
    static Script stallAfterHeaders()
    {
        return [](QTcpSocket *socket) {
            socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 100\r\n\r\n{");
            socket->flush();
        };
    }
    // The connection is reset (RST) once the request is in.
    static Script reset()
    {
        return [](QTcpSocket *socket) {
            socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
            socket->abort();
        };
    }
    // A compressed body of a megabyte that expands to 160 MB (zeros), announced whole, the
    // connection kept open. Sent as "gzip": a client reads zlib's stream under that name too.
    static Script compressedBomb()
    {
        return [](QTcpSocket *socket) {
            static const QByteArray body = zeroBomb(640 * 1024);
            socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Encoding: gzip\r\n"
                          "Content-Length: " +
                          QByteArray::number(body.size()) + "\r\n\r\n" + body);
        };
    }
    // A zlib stream of one literal zero and `copies` copies of the longest match (258 bytes, one
    // back), in one block of fixed codes that never ends: built bit by bit, without compressing
    // anything.
    static QByteArray zeroBomb(int copies)
    {
        QByteArray out("\x78\x01", 2);
        quint32 bits = 0;
        int count = 0;
        const auto put = [&](quint32 value, int n) { // the low n bits, lowest first
            for (int i = 0; i < n; ++i) {
                bits |= ((value >> i) & 1u) << count;
                if (++count == 8) {
                    out += char(bits);
                    bits = 0;
                    count = 0;
                }
            }
        };
        const auto code = [&](quint32 value, int n) { // a code, highest bit first
            for (int i = n - 1; i >= 0; --i)
                put((value >> i) & 1u, 1);
        };
        put(0, 1);     // not the last block
        put(1, 2);     // fixed codes
        code(0x30, 8); // literal 0
        for (int i = 0; i < copies; ++i) {
            code(0xC5, 8); // length 258
            code(0, 5);    // distance 1
        }
        if (count > 0)
            out += char(bits);
        return out;
    }
    // One header of `bytes` (more than a client takes: a megabyte), then a body that never comes,
    // the connection kept open.
    static Script hugeHeaders(int bytes = 1024 * 1024)
    {
        return [bytes](QTcpSocket *socket) {
            socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nX-Filler: " + QByteArray(bytes, 'a') +
                          "\r\nContent-Length: 25\r\n\r\n");
        };
    }
    static Script redirectTo(const QByteArray &location, int status = 302)
    {
        return fixedAnswer("HTTP/1.1 " + QByteArray::number(status) + " Moved\r\nLocation: " + location +
                           "\r\nContent-Length: 0\r\n\r\n");
    }

protected:
    void incomingConnection(qintptr handle) override
    {
        if (m_key.isNull()) {
            QTcpServer::incomingConnection(handle);
            return;
        }
        auto *socket = new QSslSocket(this);
        if (!socket->setSocketDescriptor(handle)) {
            delete socket;
            return;
        }
        socket->setLocalCertificate(m_certificate);
        socket->setPrivateKey(m_key);
        // A client that refuses the certificate just closes; nothing to report here.
        connect(socket, &QSslSocket::sslErrors, socket, [] {});
        addPendingConnection(socket);
        socket->startServerEncryption();
    }

private:
    Script m_script;
    QByteArray m_received;
    int m_requests = 0;
    QSslCertificate m_certificate;
    QSslKey m_key;
};
