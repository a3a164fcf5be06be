#include "platform/services/UrlEntryServer.h"

#include <QCryptographicHash>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <unistd.h>

UrlEntryServer::UrlEntryServer(QObject *parent) : QObject(parent), m_server(new QLocalServer(this))
{
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket *socket = m_server->nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readFrom(socket); });
            if (socket->bytesAvailable() > 0)
                readFrom(socket);
        }
    });
}

UrlEntryServer::~UrlEntryServer() = default;

QString UrlEntryServer::socketName()
{
    QString home = qEnvironmentVariable("NOMVARA_HOME");
    if (home.isEmpty())
        home = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    const QByteArray digest =
        QCryptographicHash::hash(QDir::cleanPath(QDir(home).absolutePath()).toUtf8(), QCryptographicHash::Sha1)
            .toHex()
            .left(12);
    return QStringLiteral("nomvara-url-%1-%2").arg(::getuid()).arg(QString::fromLatin1(digest));
}

bool UrlEntryServer::listen()
{
    if (m_server->isListening())
        return true;
    // With UserAccessOption the socket file is moved into place, which would silently replace a
    // running instance's socket: ask first whether anyone answers.
    QLocalSocket probe;
    probe.connectToServer(socketName());
    if (probe.waitForConnected(300))
        return false;
    // A socket file left by a crashed instance blocks listen.
    QLocalServer::removeServer(socketName());
    return m_server->listen(socketName());
}

bool UrlEntryServer::isListening() const
{
    return m_server->isListening();
}

void UrlEntryServer::readFrom(QLocalSocket *socket)
{
    QByteArray buffer = socket->property("nomvaraBuffer").toByteArray() + socket->readAll();
    if (buffer.size() > kMaxUrlBytes + 1) {
        socket->abort();
        return;
    }
    const int end = buffer.indexOf('\n');
    if (end < 0) {
        socket->setProperty("nomvaraBuffer", buffer);
        return;
    }
    socket->setProperty("nomvaraBuffer", QByteArray());
    if (buffer.left(end).trimmed().isEmpty()) {
        socket->write("ok\n");
        socket->flush();
        socket->disconnectFromServer();
        emit showRequested();
        return;
    }
    const QUrl url(QString::fromUtf8(buffer.left(end)).trimmed(), QUrl::StrictMode);
    socket->write(url.isValid() && !url.scheme().isEmpty() ? "ok\n" : "bad\n");
    socket->flush();
    socket->disconnectFromServer();
    if (url.isValid() && !url.scheme().isEmpty())
        emit urlReceived(url);
}

bool UrlEntryServer::sendToRunningInstance(const QUrl &url, int timeoutMs)
{
    const QByteArray line = url.toEncoded() + '\n';
    if (line.size() > kMaxUrlBytes + 1 || line.size() < 2)
        return false;
    return sendLine(line, timeoutMs);
}

bool UrlEntryServer::askRunningInstanceToShow(int timeoutMs)
{
    return sendLine("\n", timeoutMs);
}

bool UrlEntryServer::sendLine(const QByteArray &line, int timeoutMs)
{
    QLocalSocket socket;
    socket.connectToServer(socketName());
    if (!socket.waitForConnected(timeoutMs))
        return false;
    socket.write(line);
    if (!socket.waitForBytesWritten(timeoutMs))
        return false;
    if (!socket.waitForReadyRead(timeoutMs))
        return false;
    return socket.readLine().startsWith("ok");
}
