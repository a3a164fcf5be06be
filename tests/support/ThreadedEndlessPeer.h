#pragma once

#include <QByteArray>
#include <QString>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <thread>
#include <vector>

// A peer on a thread of its own that answers the first request on 127.0.0.1 (or the first
// `connections`, each on a thread of its own) with the given headers and then a chunked body
// without end, as fast as the client takes it; when asked, it
// holds the answer until released, so a test can have its thread busy before the first byte. Unlike a server on
// the test's thread it keeps writing while the test's thread is busy, so what it managed to send
// shows how much the client side took in meanwhile. It notes when its writes have been blocked
// for a while (the client stopped reading) and when the client dropped the connection. Its writes
// never wait inside the call, so a stop in the client's reading always shows as blocked.
class ThreadedEndlessPeer final
{
public:
    enum class Answer { AtOnce, WhenReleased };

    explicit ThreadedEndlessPeer(QByteArray contentType = "application/json", Answer answer = Answer::AtOnce,
                                 int connections = 1)
        : m_contentType(std::move(contentType)), m_connections(connections), m_released(answer == Answer::AtOnce)
    {
        m_listen = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = 0;
        socklen_t length = sizeof address;
        if (::bind(m_listen, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0 ||
            ::listen(m_listen, 64) != 0 || ::getsockname(m_listen, reinterpret_cast<sockaddr *>(&address), &length))
            return;
        m_port = ntohs(address.sin_port);
        m_thread = std::thread([this] { run(); });
    }

    ~ThreadedEndlessPeer()
    {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
        for (std::thread &served : m_served)
            served.join();
        ::close(m_listen);
    }

    ThreadedEndlessPeer(const ThreadedEndlessPeer &) = delete;
    ThreadedEndlessPeer &operator=(const ThreadedEndlessPeer &) = delete;

    bool isListening() const { return m_port != 0; }
    QString baseUrl() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_port); }
    // The request has arrived (and, when held, waits for release()).
    bool hasRequest() const { return m_hasRequest; }
    void release() { m_released = true; }
    qint64 bytesSent() const { return m_sent; }
    // The client closed or reset the connection.
    bool dropped() const { return m_dropped; }
    // The peer has sent something and then could not write for `ms` in a row.
    bool blockedFor(int ms) const
    {
        const qint64 since = m_blockedSinceMs;
        return m_sent > 0 && since >= 0 && nowMs() - since >= ms;
    }

private:
    static qint64 nowMs()
    {
        using namespace std::chrono;
        return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
    }

    bool waitFor(int fd, short events)
    {
        while (!m_stop) {
            pollfd entry{fd, events, 0};
            const int ready = ::poll(&entry, 1, 50);
            if (ready > 0)
                return (entry.revents & (POLLERR | POLLHUP | POLLNVAL)) == 0 || (entry.revents & events);
            if (ready < 0 && errno != EINTR)
                return false;
            if (events == POLLOUT && m_blockedSinceMs < 0)
                m_blockedSinceMs = nowMs();
        }
        return false;
    }

    void run()
    {
        for (int accepted = 0; accepted < m_connections && waitFor(m_listen, POLLIN); ++accepted) {
            const int fd = ::accept(m_listen, nullptr, nullptr);
            if (fd < 0)
                return;
            if (m_connections == 1) {
                serve(fd);
                return;
            }
            m_served.emplace_back([this, fd] { serve(fd); });
        }
    }

    void serve(int fd)
    {
        QByteArray request;
        char buffer[4096];
        while (!request.contains("\r\n\r\n") && waitFor(fd, POLLIN)) {
            const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
            if (n <= 0)
                break;
            request.append(buffer, n);
        }
        m_hasRequest = true;
        while (!m_released && !m_stop)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        const QByteArray head =
            "HTTP/1.1 200 OK\r\nContent-Type: " + m_contentType + "\r\nTransfer-Encoding: chunked\r\n\r\n";
        const QByteArray chunk = QByteArray::number(64 * 1024, 16) + "\r\n" + QByteArray(64 * 1024, '1') + "\r\n";
        QByteArray pending = head;
        qsizetype offset = 0;
        while (!m_stop) {
            if (offset == pending.size()) {
                pending = chunk;
                offset = 0;
            }
            if (!waitFor(fd, POLLOUT)) {
                m_dropped = !m_stop;
                break;
            }
            const ssize_t n =
                ::send(fd, pending.constData() + offset, pending.size() - offset, MSG_NOSIGNAL | MSG_DONTWAIT);
            if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR))
                continue;
            if (n <= 0) {
                m_dropped = true; // the client has gone
                break;
            }
            m_blockedSinceMs = -1;
            offset += n;
            m_sent += n;
        }
        ::close(fd);
    }

    QByteArray m_contentType;
    int m_connections = 1;
    std::vector<std::thread> m_served; // touched by the accepting thread only, joined after it
    int m_listen = -1;
    quint16 m_port = 0;
    std::thread m_thread;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_hasRequest{false};
    std::atomic<bool> m_released;
    std::atomic<qint64> m_sent{0};
    std::atomic<bool> m_dropped{false};
    std::atomic<qint64> m_blockedSinceMs{-1};
};
