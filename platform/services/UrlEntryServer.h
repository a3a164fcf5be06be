#pragma once

#include <QObject>
#include <QUrl>

class QLocalServer;
class QLocalSocket;

// Incoming URLs: "nomvara <url>" hands its URL to the running instance through a local socket
// that only the same user can open, the way a registered URL scheme reaches a phone app.
class UrlEntryServer final : public QObject
{
    Q_OBJECT
public:
    explicit UrlEntryServer(QObject *parent = nullptr);
    ~UrlEntryServer() override;

    // Per user and per app folder, so separate homes (tests) never meet.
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
    void readFrom(QLocalSocket *socket);
    static bool sendLine(const QByteArray &line, int timeoutMs);

    QLocalServer *m_server;
};
