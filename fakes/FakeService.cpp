/*
 * Serves scripted HTTP replies from a server thread and keeps a log of what was asked. start()
 * binds the port and hands requests to handle(), which logs the request, picks a handler by
 * method, path and query, runs it and then holds the answer back if it is delayed or stalled.
 * Three mutexes split the shared state: one for routes and log, one that serialises handlers, one
 * for waiting replies. stop() wakes the waiting replies before it joins the thread. FakeServices
 * pairs two such services, publishes their addresses as environment variables and fills their
 * routes from JSON files.
 */
#include "fakes/FakeService.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMetaObject>
#include <QThread>
#include <QUrl>

#include <httplib.h>

namespace {
// Splits at "&" and "=" before decoding, so encoded separators stay inside their value:
// "a=1&b=x%26y+z" gives a → "1" and b → "x&y z". A name without "=" maps to an empty text, and a
// repeated name keeps its last value.
QMap<QString, QString> decodePairs(const QByteArray &encoded)
{
    QMap<QString, QString> out;
    const QList<QByteArray> pairs = encoded.split('&');
    for (const QByteArray &pair : pairs) {
        if (pair.isEmpty())
            continue;
        const qsizetype eq = pair.indexOf('=');
        QByteArray key = eq < 0 ? pair : pair.left(eq);
        QByteArray value = eq < 0 ? QByteArray() : pair.mid(eq + 1);
        // Form encoding reads "+" as a space; a sender that encodes in full never sends a bare "+".
        key.replace('+', ' ');
        value.replace('+', ' ');
        // Percent decoding comes after the "+" replacement; the other way round, a "+" sent as %2B
        // would turn into a space.
        out.insert(QString::fromUtf8(QByteArray::fromPercentEncoding(key)),
                   QString::fromUtf8(QByteArray::fromPercentEncoding(value)));
    }
    return out;
}

QByteArray toBytes(const std::string &s)
{
    return QByteArray(s.data(), qsizetype(s.size()));
}
} // namespace

bool FakeRequest::hasHeader(const QByteArray &name) const
{
    for (const auto &h : headers)
        if (h.first.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// The first match wins when a header is repeated. Use hasHeader() to tell an absent header from an
// empty result.
QByteArray FakeRequest::header(const QByteArray &name) const
{
    for (const auto &h : headers)
        if (h.first.compare(name, Qt::CaseInsensitive) == 0)
            return h.second;
    return {};
}

QMap<QString, QString> FakeRequest::query() const
{
    return decodePairs(rawQuery);
}

// Decodes the body whatever its Content-Type says, so the result means something only for a
// url-encoded form.
QMap<QString, QString> FakeRequest::form() const
{
    return decodePairs(body);
}

// The code goes into the body alone; the HTTP status stays 200 unless the caller changes it. A
// null `data` is written as null, while an undefined one leaves the key out.
FakeReply FakeReply::envelope(qint64 code, const QString &message, const QJsonValue &data)
{
    QJsonObject object{{QStringLiteral("code"), code}, {QStringLiteral("message"), message}};
    if (!data.isUndefined())
        object.insert(QStringLiteral("data"), data);
    FakeReply reply;
    reply.body = QJsonDocument(object).toJson(QJsonDocument::Compact);
    return reply;
}

FakeReply FakeReply::raw(const QByteArray &body, const QByteArray &contentType, int status)
{
    FakeReply reply;
    reply.body = body;
    reply.contentType = contentType;
    reply.status = status;
    return reply;
}

FakeService::FakeService(QObject *parent) : QObject(parent)
{
    m_fallback = [](const FakeRequest &) {
        FakeReply reply = FakeReply::envelope(404, QStringLiteral("not found"));
        reply.status = 404;
        return reply;
    };
}

// The server thread uses this object, and destroying a joinable std::thread ends the process, so
// the thread is joined before the members go.
FakeService::~FakeService()
{
    stop();
}

// Registration and lookup both build their key here: "get" and "GET" meet in one route, while the
// path stays case-sensitive.
QByteArray FakeService::routeKey(const QByteArray &method, const QByteArray &path)
{
    return method.toUpper() + ' ' + path;
}

// A second call while the server exists returns true and ignores `port`. After stop() the service
// can be started again with its routes and log intact.
bool FakeService::start(int port)
{
    if (m_server)
        return true;
    m_server = std::make_unique<httplib::Server>();
    // Idle reused connections end after a second, so they do not hold up the join in stop() for
    // long.
    m_server->set_keep_alive_timeout(1);
    m_server->set_payload_max_length(64 * 1024 * 1024);
    // The headers and the body go out in two writes: without this the body waits for the client's
    // delayed acknowledgement (40 ms on Linux) on a reused connection, which no real service does.
    m_server->set_tcp_nodelay(true);
    // The library's default also sets SO_REUSEPORT, which lets a second service share a taken
    // port and receive some of the first one's requests; a fixed port must fail instead.
    m_server->set_socket_options([](socket_t sock) {
        int yes = 1;
        setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, reinterpret_cast<const char *>(&yes), sizeof(yes));
    });

    // Runs on the library's worker threads, several at a time; handle() does the locking. The
    // query is cut from the raw target because the log promises it exactly as sent, whereas the
    // path is taken decoded.
    auto dispatch = [this](const httplib::Request &req, httplib::Response &res) {
        FakeRequest request;
        request.method = toBytes(req.method);
        const QByteArray target = toBytes(req.target);
        const qsizetype q = target.indexOf('?');
        request.rawQuery = q < 0 ? QByteArray() : target.mid(q + 1);
        request.path = toBytes(req.path);
        for (const auto &[name, value] : req.headers)
            request.headers.append({toBytes(name), toBytes(value)});
        request.body = toBytes(req.body);
        for (const auto &[name, file] : req.files)
            request.parts.append(
                {toBytes(file.name), toBytes(file.filename), toBytes(file.content_type), toBytes(file.content)});
        FakeReply reply;
        handle(request, &reply);
        res.status = reply.status;
        for (const auto &h : std::as_const(reply.headers))
            res.set_header(h.first.toStdString(), h.second.toStdString());
        if (reply.contentType.isEmpty()) {
            res.body = reply.body.toStdString();
        } else if (reply.body.isEmpty()) {
            res.set_content(std::string(), reply.contentType.toStdString());
        } else {
            // A body handed over whole is compressed whenever the client accepts it (brotli at its
            // slowest setting for Qt), which costs seconds for a large reply; a body of known length
            // from a provider goes out as it is.
            res.set_content_provider(size_t(reply.body.size()), reply.contentType.toStdString(),
                                     [body = reply.body](size_t offset, size_t length, httplib::DataSink &sink) {
                                         // The bytes are captured by value: the library asks for
                                         // them after dispatch has returned and its local reply is
                                         // gone.
                                         return sink.write(body.constData() + offset, length);
                                     });
        }
    };
    // The pattern takes every path, so routing is left to handle() and unknown paths reach the log
    // and the fallback too.
    m_server->Get(".*", dispatch);
    m_server->Post(".*", dispatch);
    m_server->Put(".*", dispatch);
    m_server->Delete(".*", dispatch);
    m_server->Patch(".*", dispatch);

    if (port > 0)
        m_port = m_server->bind_to_port("127.0.0.1", port) ? port : -1;
    else
        m_port = m_server->bind_to_any_port("127.0.0.1");
    if (m_port <= 0) {
        m_server.reset();
        return false;
    }
    {
        // Without this reset a restarted service would still count as stopping and send delayed or
        // stalled replies at once.
        std::lock_guard lock(m_waitMutex);
        m_stopping = false;
    }
    // The socket already listens after the bind, so early connections wait in the backlog.
    m_thread = std::thread([server = m_server.get()] { server->listen_after_bind(); });
    // httplib's stop() does nothing until the accept loop runs, so a stop() right after start()
    // would leave the join waiting forever; return only once the loop serves.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!m_server->is_running() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::yield();
    return m_server->is_running();
}

// The order matters: waiting replies are woken first, because the join would otherwise last as
// long as the longest delay, or for good with a stalled one. m_port is left as it was, so
// baseUrl() still gives the old address afterwards.
void FakeService::stop()
{
    if (!m_server)
        return;
    {
        std::lock_guard lock(m_waitMutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    m_server->stop();
    if (m_thread.joinable())
        m_thread.join();
    m_server.reset();
}

// Meaningful only after a successful start(), which settles the port. There is no trailing slash;
// paths bring their own.
QString FakeService::baseUrl() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(m_port);
}

void FakeService::setReply(const QByteArray &method, const QByteArray &path, const FakeReply &reply)
{
    setHandler(method, path, [reply](const FakeRequest &) { return reply; });
}

// Stores a list with one route that has no pairs, which is what drops the variants kept for
// particular queries.
void FakeService::setHandler(const QByteArray &method, const QByteArray &path, Handler handler)
{
    std::lock_guard lock(m_mutex);
    m_routes.insert(routeKey(method, path), {Route{{}, std::move(handler)}});
}

void FakeService::setReply(const QByteArray &method, const QByteArray &path, const Query &query, const FakeReply &reply)
{
    setHandler(method, path, query, [reply](const FakeRequest &) { return reply; });
}

// The same set of pairs replaces its handler in place; a new set is appended, so the order of
// registration is kept for ties in handle().
void FakeService::setHandler(const QByteArray &method, const QByteArray &path, const Query &query, Handler handler)
{
    std::lock_guard lock(m_mutex);
    QList<Route> &routes = m_routes[routeKey(method, path)];
    for (Route &route : routes) {
        if (route.query == query) {
            route.handler = std::move(handler);
            return;
        }
    }
    routes.append(Route{query, std::move(handler)});
}

// An empty function is accepted here: handle() then answers with a default FakeReply, status 200
// and no body.
void FakeService::setFallback(Handler handler)
{
    std::lock_guard lock(m_mutex);
    m_fallback = std::move(handler);
}

// The fallback and the request log stay.
void FakeService::clearRoutes()
{
    std::lock_guard lock(m_mutex);
    m_routes.clear();
}

// Routes are installed one by one, so those ahead of an entry without a path remain when this
// returns false.
bool FakeService::loadRoutes(const QJsonValue &routes)
{
    if (!routes.isArray())
        return false;
    const QJsonArray list = routes.toArray();
    for (const QJsonValue &item : list) {
        const QJsonObject route = item.toObject();
        const QByteArray method = route.value(QLatin1String("method")).toString(QStringLiteral("GET")).toUtf8();
        const QByteArray path = route.value(QLatin1String("path")).toString().toUtf8();
        if (path.isEmpty())
            return false;
        FakeReply reply;
        reply.status = route.value(QLatin1String("status")).toInt(200);
        reply.contentType =
            route.value(QLatin1String("contentType")).toString(QStringLiteral("application/json")).toUtf8();
        const QJsonValue body = route.value(QLatin1String("body"));
        // A text goes out as it stands, objects and arrays as compact JSON. Other values, such as
        // a number or null, leave the body empty.
        if (body.isString())
            reply.body = body.toString().toUtf8();
        else if (body.isObject())
            reply.body = QJsonDocument(body.toObject()).toJson(QJsonDocument::Compact);
        else if (body.isArray())
            reply.body = QJsonDocument(body.toArray()).toJson(QJsonDocument::Compact);
        reply.delayMs = route.value(QLatin1String("delayMs")).toInt(0);
        // Numbers in "query" match their text ({"id": 12} is "id=12").
        Query query;
        const QJsonObject pairs = route.value(QLatin1String("query")).toObject();
        for (auto it = pairs.constBegin(); it != pairs.constEnd(); ++it)
            query.insert(it.key(), it.value().toVariant().toString());
        setReply(method, path, query, reply);
    }
    return true;
}

void FakeService::handle(const FakeRequest &request, FakeReply *reply)
{
    // Taken before the request shows in the log, so a release that follows a test's wait for the
    // request always covers it.
    quint64 generation = 0;
    {
        std::lock_guard lock(m_waitMutex);
        generation = m_releaseGeneration;
    }
    Handler handler;
    {
        std::lock_guard lock(m_mutex);
        // Logged before a route is looked up, so requests that end in the fallback are counted as
        // well.
        m_requests.append(request);
        handler = m_fallback;
        const auto found = m_routes.constFind(routeKey(request.method, request.path));
        if (found != m_routes.constEnd()) {
            const Query asked = request.query();
            // Starts below zero so that a route without pairs (size 0) can match. With routes {},
            // {id=1} and {id=1, page=2}, a request for id=1&page=3 gets the second. On equal size
            // the earlier registration wins.
            qsizetype best = -1;
            for (const Route &route : *found) {
                if (route.query.size() <= best)
                    continue;
                bool matches = true;
                for (auto it = route.query.constBegin(); matches && it != route.query.constEnd(); ++it)
                    matches = asked.contains(it.key()) && asked.value(it.key()) == it.value();
                if (matches) {
                    best = route.query.size();
                    handler = route.handler;
                }
            }
        }
    }
    // Queued, because this runs on a server thread: the signal goes out once the event loop of
    // this object's thread turns, possibly before the reply is ready.
    QMetaObject::invokeMethod(this, &FakeService::requestReceived, Qt::QueuedConnection);
    {
        // m_mutex is already released and the handler is a copy, so a handler may itself change
        // routes or read the log without a deadlock.
        std::lock_guard lock(m_handlerMutex);
        *reply = handler ? handler(request) : FakeReply();
    }
    // Waiting happens outside the handler lock, so a held reply does not block the other requests.
    std::unique_lock lock(m_waitMutex);
    if (reply->stall) {
        // Comparing generations also covers a release that came while the handler was still
        // running: with 3 noted and 4 now current, the wait ends at once.
        m_wake.wait(lock, [&] { return m_stopping || m_releaseGeneration != generation; });
    } else if (reply->delayMs > 0) {
        // releaseStalled() does not shorten a plain delay; only stop() does.
        m_wake.wait_for(lock, std::chrono::milliseconds(reply->delayMs), [&] { return m_stopping; });
    }
}

QList<FakeRequest> FakeService::requests() const
{
    std::lock_guard lock(m_mutex);
    return m_requests;
}

FakeRequest FakeService::lastRequest() const
{
    std::lock_guard lock(m_mutex);
    return m_requests.isEmpty() ? FakeRequest() : m_requests.last();
}

int FakeService::requestCount() const
{
    std::lock_guard lock(m_mutex);
    return int(m_requests.size());
}

// Filters a copy of the log, so the lock is not held during the search. The comparison is with the
// decoded path.
QList<FakeRequest> FakeService::requestsTo(const QByteArray &path) const
{
    QList<FakeRequest> found;
    for (const FakeRequest &request : requests()) {
        if (request.path == path)
            found.append(request);
    }
    return found;
}

FakeRequest FakeService::lastTo(const QByteArray &path) const
{
    const QList<FakeRequest> found = requestsTo(path);
    return found.isEmpty() ? FakeRequest() : found.last();
}

int FakeService::count(const QByteArray &path) const
{
    return int(requestsTo(path).size());
}

void FakeService::clearRequests()
{
    std::lock_guard lock(m_mutex);
    m_requests.clear();
}

// `count` is the total in the log, not the number of new requests: with two logged, waiting for
// one more takes 3, or clearRequests() first.
bool FakeService::waitForRequests(int count, int timeoutMs)
{
    // The requests come from clients on this thread: keep its events turning until they arrive.
    const QDeadlineTimer deadline(timeoutMs);
    while (requestCount() < count) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, int(qMin<qint64>(deadline.remainingTime(), 10)));
        // processEvents() leaves deferred deletes alone when called outside an event loop, so
        // objects given to deleteLater() are removed here.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (requestCount() < count)
            QThread::msleep(5);
    }
    return true;
}

// Requests that arrive later note the new generation and stall again.
void FakeService::releaseStalled()
{
    {
        std::lock_guard lock(m_waitMutex);
        ++m_releaseGeneration;
    }
    m_wake.notify_all();
}

FakeServices::FakeServices() : m_data(std::make_unique<FakeService>()), m_account(std::make_unique<FakeService>()) {}

FakeServices::~FakeServices() = default;

// The account service is not tried when the data service fails. If only the second fails, the
// first goes on listening.
bool FakeServices::start(int dataPort, int accountPort)
{
    return m_data->start(dataPort) && m_account->start(accountPort);
}

QList<QPair<QByteArray, QString>> FakeServices::environment() const
{
    return {{"NOMVARA_DATA_URL", m_data->baseUrl()},
            {"NOMVARA_ACCOUNT_URL", m_account->baseUrl()},
            {"NOMVARA_AGREEMENT_URL", pages().baseUrl()},
            {"NOMVARA_AGREEMENT2_URL", pages().baseUrl()}};
}

// Call after start(), which settles the ports, and before the app reads the variables.
void FakeServices::installEnvironment() const
{
    for (const auto &[name, value] : environment())
        qputenv(name.constData(), value.toUtf8());
}

// Files load in name order, so a later file replaces an earlier reply for the same method, path
// and query. A bad file makes the result false but does not stop the others.
bool FakeServices::loadRoutesFolder(const QString &folder)
{
    const QDir dir(folder);
    if (!dir.exists())
        return false;
    bool ok = true;
    const QStringList files = dir.entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name);
    for (const QString &name : files) {
        QFile file(dir.filePath(name));
        if (!file.open(QIODevice::ReadOnly)) {
            ok = false;
            continue;
        }
        QJsonParseError error{};
        const QJsonObject root = QJsonDocument::fromJson(file.readAll(), &error).object();
        if (error.error != QJsonParseError::NoError) {
            qWarning("sample routes %s: %s", qPrintable(name), qPrintable(error.errorString()));
            ok = false;
            continue;
        }
        FakeService &service =
            root.value(QLatin1String("service")).toString() == QLatin1String("account") ? *m_account : *m_data;
        // loadRoutes() stands left of "&&" so that it still runs after an earlier file has failed.
        ok = service.loadRoutes(root.value(QLatin1String("routes"))) && ok;
    }
    return ok;
}

bool FakeServices::loadSampleRoutes()
{
    return loadRoutesFolder(QStringLiteral(NOMVARA_SAMPLE_ROUTES));
}
