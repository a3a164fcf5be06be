#include "platform/services/UrlEntryServer.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {
// The other end of a local connection runs as this user. Checked on both sides before a byte is
// taken or sent: the address carries sign-in codes.
bool peerIsThisUser(qintptr descriptor)
{
    ucred credentials{};
    socklen_t length = sizeof credentials;
    return descriptor >= 0 && ::getsockopt(int(descriptor), SOL_SOCKET, SO_PEERCRED, &credentials, &length) == 0 &&
           length == sizeof credentials && credentials.uid == ::getuid();
}

// A folder of this user that nobody else can enter.
bool isPrivateFolder(const QString &path)
{
    struct stat st
    {
    };
    return !path.isEmpty() && ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISDIR(st.st_mode) &&
           st.st_uid == ::getuid() && (st.st_mode & (S_IRWXG | S_IRWXO)) == 0;
}
} // namespace

UrlEntryServer::UrlEntryServer(QObject *parent) : QObject(parent), m_server(new QLocalServer(this))
{
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket *socket = m_server->nextPendingConnection()) {
            if (!peerIsThisUser(socket->socketDescriptor())) {
                socket->abort();
                socket->deleteLater();
                continue;
            }
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readFrom(socket); });
            if (socket->bytesAvailable() > 0)
                readFrom(socket);
        }
    });
}

UrlEntryServer::~UrlEntryServer() = default;

QString UrlEntryServer::homeFolder()
{
    const QString home = qEnvironmentVariable("NOMVARA_HOME");
    return home.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) : home;
}

QString UrlEntryServer::socketName()
{
    const QString home = homeFolder();
    // However the folder is spelled (a trailing slash, a symbolic link), one folder is one socket.
    QString folder = QFileInfo(home).canonicalFilePath();
    if (folder.isEmpty())
        folder = QDir::cleanPath(QDir(home).absolutePath());
    // Inside the app folder, which only its owner can enter; never in the shared temporary folder,
    // where another user could take the name first.
    const QString inHome = folder + QStringLiteral("/nomvara-url");
    if (QFile::encodeName(inHome).size() < qsizetype(sizeof(sockaddr_un::sun_path)))
        return inHome;
    // Too long for a socket address: the user's runtime folder, when it is private.
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!isPrivateFolder(runtime))
        return inHome;
    const QByteArray digest = QCryptographicHash::hash(folder.toUtf8(), QCryptographicHash::Sha1).toHex().left(12);
    return runtime + QStringLiteral("/nomvara-url-") + QString::fromLatin1(digest);
}

bool UrlEntryServer::listen()
{
    if (m_server->isListening())
        return true;
    // The app makes its folder first; should it not exist yet, it is made private, as the app does.
    const QString home = QDir(homeFolder()).absolutePath();
    if (!QFileInfo::exists(home)) {
        QDir().mkpath(QFileInfo(home).path());
        ::mkdir(QFile::encodeName(home).constData(), 0700);
    }
    // With UserAccessOption the socket file is moved into place, which would silently replace a
    // running instance's socket: ask first whether anyone answers.
    QLocalSocket probe;
    probe.connectToServer(socketName());
    if (probe.waitForConnected(300) && peerIsThisUser(probe.socketDescriptor()))
        return false;
    probe.abort();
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
    if (!peerIsThisUser(socket.socketDescriptor())) {
        socket.abort();
        return false;
    }
    socket.write(line);
    if (!socket.waitForBytesWritten(timeoutMs))
        return false;
    if (!socket.waitForReadyRead(timeoutMs))
        return false;
    return socket.readLine().startsWith("ok");
}
