#pragma once

#include <QObject>
#include <QUrl>

class QLocalServer;
class QLocalSocket;

// Incoming URLs: "nomvara <url>" hands its URL to the running instance through a local socket
// that only the same user can open, the way a registered URL scheme reaches a phone app. Each
// side checks that the other runs as the same user before anything passes.
class UrlEntryServer final : public QObject
{
    Q_OBJECT
public:
    explicit UrlEntryServer(QObject *parent = nullptr);
    ~UrlEntryServer() override;

    // The socket's path: in the app folder (NOMVARA_HOME, else the app data folder), so separate
    // homes (tests) never meet and only the folder's owner reaches it.
    static QString socketName();
    // Starts listening; false when another instance already listens.
    bool listen();
    bool isListening() const;
    // Sends the URL to a running instance; false when none answered in time.
    static bool sendToRunningInstance(const QUrl &url, int timeoutMs = 2000);
    // Asks a running instance to show itself (an empty line); false when none answered in time.
    static bool askRunningInstanceToShow(int timeoutMs = 2000);

    static constexpr int kMaxUrlBytes = 8192;

signals:
    void urlReceived(const QUrl &url);
    void showRequested();

private:
    static QString homeFolder();
    void readFrom(QLocalSocket *socket);
    static bool sendLine(const QByteArray &line, int timeoutMs);

    QLocalServer *m_server;
};
