#pragma once

#include <QByteArray>
#include <QTcpServer>
#include <QTcpSocket>

// Answers every connection on 127.0.0.1 with fixed bytes and closes it, keeping the raw bytes it
// received: for transport faults an HTTP library will not produce (a body cut short, a reply
// without Content-Type) and for headers it would not report (empty values). Lives on the test's
// thread.
class RawHttpServer final : public QTcpServer
{
public:
    explicit RawHttpServer(QByteArray response, QObject *parent = nullptr)
        : QTcpServer(parent), m_response(std::move(response))
    {
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = nextPendingConnection()) {
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    m_received += socket->readAll();
                    if (!m_received.contains("\r\n\r\n"))
                        return;
                    socket->write(m_response);
                    socket->flush();
                    socket->disconnectFromHost();
                });
            }
        });
        listen(QHostAddress::LocalHost);
    }

    // Everything the clients sent (request lines, headers, bodies).
    QByteArray received() const { return m_received; }
    QString baseUrl() const { return QStringLiteral("http://127.0.0.1:%1").arg(serverPort()); }

private:
    QByteArray m_response;
    QByteArray m_received;
};
