#pragma once

#include <QByteArray>
#include <QJsonValue>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPair>
#include <QString>

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace httplib {
class Server;
}

// One part of a multipart/form-data request.
struct FakePart
{
    QByteArray name;
    QByteArray fileName;
    QByteArray contentType;
    QByteArray data;
};

// A request as the fake service saw it.
struct FakeRequest
{
    QByteArray method;
    QByteArray path;     // decoded path, without the query
    QByteArray rawQuery; // exactly as sent, without "?"
    // Headers with an empty value are dropped by the HTTP library; use RawHttpServer to see them.
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;
    QList<FakePart> parts;

    bool hasHeader(const QByteArray &name) const;
    QByteArray header(const QByteArray &name) const; // case-insensitive; empty when absent
    QMap<QString, QString> query() const;            // decoded query parameters
    QMap<QString, QString> form() const;             // decoded form body
};

// What the fake answers.
struct FakeReply
{
    int status = 200;
    QByteArray contentType = "application/json"; // empty: no Content-Type header at all
    QByteArray body;
    int delayMs = 0;    // answer after this long (the server thread waits, the test does not)
    bool stall = false; // never answer until released or stopped
    QList<QPair<QByteArray, QByteArray>> headers;

    // {"code": code, "message": message, "data": data}; data left out when undefined.
    static FakeReply envelope(qint64 code, const QString &message = QStringLiteral("ok"),
                              const QJsonValue &data = QJsonValue(QJsonValue::Undefined));
    static FakeReply raw(const QByteArray &body, const QByteArray &contentType = "application/json", int status = 200);
};

// A scripted HTTP service on 127.0.0.1 with an ephemeral port. Replies are chosen by method and
// path; every request is logged. Runs its own server thread; handlers are called one at a time.
class FakeService final : public QObject
{
    Q_OBJECT

public:
    using Handler = std::function<FakeReply(const FakeRequest &)>;

    explicit FakeService(QObject *parent = nullptr);
    ~FakeService() override;

    // Listens on 127.0.0.1: on `port`, or on a free port when it is 0.
    bool start(int port = 0);
    void stop();
    int port() const { return m_port; }
    QString baseUrl() const;

    using Query = QMap<QString, QString>;

    // Replaces every reply of the route, including those kept for particular queries.
    void setReply(const QByteArray &method, const QByteArray &path, const FakeReply &reply);
    // The handler runs on the server thread, serialised with every other handler of this service.
    void setHandler(const QByteArray &method, const QByteArray &path, Handler handler);
    // The reply of the route for requests whose query holds all these pairs (decoded). The most
    // specific match wins; the reply without pairs answers the rest. Others of the route stay.
    void setReply(const QByteArray &method, const QByteArray &path, const Query &query, const FakeReply &reply);
    void setHandler(const QByteArray &method, const QByteArray &path, const Query &query, Handler handler);
    // Answer for any route without its own reply (default: 404 with a JSON envelope).
    void setFallback(Handler handler);
    void clearRoutes();
    // Loads [{"method","path","query","status","contentType","body","delayMs"}]; body is a JSON value
    // or a raw text; the optional "query" object limits the reply to requests carrying those pairs.
    // Returns false when the list is not a list or a route has no path.
    bool loadRoutes(const QJsonValue &routes);

    QList<FakeRequest> requests() const;
    FakeRequest lastRequest() const;
    int requestCount() const;
    // The requests to one path (any method and query), the last of them (empty when none), how many.
    QList<FakeRequest> requestsTo(const QByteArray &path) const;
    FakeRequest lastTo(const QByteArray &path) const;
    int count(const QByteArray &path) const;
    void clearRequests();
    // Processes events until `count` requests arrived or the timeout passed.
    bool waitForRequests(int count, int timeoutMs = 5000);
    // Lets every reply stalled so far go (it then answers as scripted). A request that has not
    // arrived yet is not covered: wait for it first (waitForRequests).
    void releaseStalled();

signals:
    void requestReceived(); // delivered on this object's thread

private:
    void handle(const FakeRequest &request, FakeReply *reply);
    static QByteArray routeKey(const QByteArray &method, const QByteArray &path);

    std::unique_ptr<httplib::Server> m_server;
    std::thread m_thread;
    int m_port = 0;

    mutable std::mutex m_mutex; // routes and log
    std::mutex m_handlerMutex;  // one handler at a time
    struct Route
    {
        Query query;
        Handler handler;
    };
    QMap<QByteArray, QList<Route>> m_routes;
    Handler m_fallback;
    QList<FakeRequest> m_requests;

    std::mutex m_waitMutex;
    std::condition_variable m_wake;
    bool m_stopping = false;
    quint64 m_releaseGeneration = 0;
};

// The two services of the app side by side.
class FakeServices final
{
public:
    FakeServices();
    ~FakeServices();

    bool start(int dataPort = 0, int accountPort = 0);
    // Points the app at the fakes for this process: NOMVARA_DATA_URL, NOMVARA_ACCOUNT_URL, and
    // NOMVARA_AGREEMENT_URL / NOMVARA_AGREEMENT2_URL at the service of the agreement pages.
    void installEnvironment() const;
    // The four settings above with their values, in that order.
    QList<QPair<QByteArray, QString>> environment() const;
    // Loads every *.json of a folder: {"service": "data" | "account", "routes": [...]}.
    bool loadRoutesFolder(const QString &folder);
    // The sample replies of tools/sample-services/routes.
    bool loadSampleRoutes();

    FakeService &data() { return *m_data; }
    FakeService &account() { return *m_account; }
    // The service of the agreement pages (routes/web.json): the account service.
    FakeService &pages() { return *m_account; }
    const FakeService &pages() const { return *m_account; }

private:
    std::unique_ptr<FakeService> m_data;
    std::unique_ptr<FakeService> m_account;
};
