#include "core/JXBaseNetworking.h"

#include "core/AppSettings.h"
#include "core/JXNetworkError.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QHttpMultiPart>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <memory>
#include <utility>

namespace {
int g_getTimeoutMs = 30'000;
int g_postTimeoutMs = 5'000;
int g_transportDefaultTimeoutMs = 60'000;
qint64 g_maxReplyBytes = JXBaseNetworking::kDefaultMaxReplyBytes;
// Set on a reply that was cut off for passing the cap, or for a redirect it may not follow.
constexpr char kTooLargeProperty[] = "nomvara_replyTooLarge";
constexpr char kRedirectRefusedProperty[] = "nomvara_redirectRefused";
// Set on a reply Qt refused while reading it (a compressed body expanding far past its size), and
// on one whose headers are far larger than any service sends.
constexpr char kUnreadableProperty[] = "nomvara_replyUnreadable";
constexpr char kHeadersTooLargeProperty[] = "nomvara_headersTooLarge";
constexpr qsizetype kMaxHeaderBytes = 64 * 1024;

const QStringList kJsonTypes = {QStringLiteral("application/json"), QStringLiteral("text/html"),
                                QStringLiteral("text/json"),        QStringLiteral("text/javascript"),
                                QStringLiteral("text/xml"),         QStringLiteral("text/plain")};

enum class Method { Get, Post };

struct Call
{
    Method method = Method::Get;
    QUrl url;
    QByteArray body;
    QByteArray bodyType;
    QHttpMultiPart *multipart = nullptr;
    JXHeaders headers;
    int timeoutMs = 0;
    QStringList accepted;
};

void later(std::function<void()> fn)
{
    QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(fn), Qt::QueuedConnection);
}

qint64 mapError(QNetworkReply::NetworkError error)
{
    switch (error) {
    case QNetworkReply::ConnectionRefusedError:
        return JXNetworkError::CannotConnectToHost;
    case QNetworkReply::HostNotFoundError:
        return JXNetworkError::CannotFindHost;
    case QNetworkReply::RemoteHostClosedError:
    case QNetworkReply::ProtocolFailure:
        return JXNetworkError::NetworkConnectionLost;
    case QNetworkReply::TimeoutError:
        return JXNetworkError::TimedOut;
    case QNetworkReply::OperationCanceledError:
        return JXNetworkError::Cancelled;
    case QNetworkReply::SslHandshakeFailedError:
        return JXNetworkError::SecureConnectionFailed;
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::BackgroundRequestNotAllowedError:
        return JXNetworkError::NotConnectedToInternet;
    case QNetworkReply::ProtocolUnknownError:
        return JXNetworkError::UnsupportedURL;
    case QNetworkReply::InsecureRedirectError:
        // A redirect out of the origin asked, refused by the policy before anything is sent there.
        return JXNetworkError::UnsupportedURL;
    case QNetworkReply::TooManyRedirectsError:
        return JXNetworkError::BadServerResponse;
    default:
        return JXNetworkError::Unknown;
    }
}

bool isBlank(const QByteArray &body)
{
    for (char c : body)
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n')
            return false;
    return true;
}

// What a road hands over once a reply has ended: the reply (for its status and headers), whether
// it ran out of time, and the body read so far.
using Done = std::function<void(QNetworkReply *, bool timedOut, const QByteArray &body)>;

QNetworkReply *send(Call call, Done done, const std::function<void(qint64, const QString &)> &reject)
{
    if (!JXBaseNetworking::isAllowedUrl(call.url)) {
        delete call.multipart;
        const QString text = QStringLiteral("address not allowed: %1").arg(call.url.toDisplayString());
        later([reject, text] { reject(JXNetworkError::UnsupportedURL, text); });
        return nullptr;
    }
    QNetworkRequest request(call.url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);
    request.setMaximumRedirectsAllowed(JXBaseNetworking::kMaxRedirects);
    request.setHeader(QNetworkRequest::UserAgentHeader, QByteArray("Nomvara/") + AppSettings::appVersion().toUtf8());
    for (const auto &[name, value] : std::as_const(call.headers)) {
        const QByteArray cleanName = JXBaseNetworking::sanitizedHeaderValue(name);
        if (cleanName.isEmpty() || cleanName.contains(':') || cleanName.contains(' '))
            continue;
        // A null value would remove the header; an empty text is still sent.
        QByteArray cleanValue = JXBaseNetworking::sanitizedHeaderValue(value);
        if (cleanValue.isNull())
            cleanValue = QByteArray("", 0);
        request.setRawHeader(cleanName, cleanValue);
    }

    QNetworkAccessManager &nam = JXBaseNetworking::networkAccessManager();
    QNetworkReply *reply = nullptr;
    if (call.method == Method::Get) {
        reply = nam.get(request);
    } else if (call.multipart) {
        reply = nam.post(request, call.multipart);
        call.multipart->setParent(reply);
    } else {
        request.setHeader(QNetworkRequest::ContentTypeHeader, call.bodyType);
        reply = nam.post(request, call.body);
    }
    // Qt's transfer thread stops reading from the socket once this much waits for the main thread:
    // without the bound it buffers whatever the peer sends while the main thread is busy.
    reply->setReadBufferSize(JXBaseNetworking::kReadBufferBytes);
    // Qt hands the bound to its transfer thread only while that thread holds the request: a POST may
    // not have been handed over yet. Say it again once the request is surely there (its body going
    // out), before any answer can arrive.
    const auto bound = [reply] { reply->setReadBufferSize(JXBaseNetworking::kReadBufferBytes); };
    QMetaObject::invokeMethod(reply, bound, Qt::QueuedConnection);
    QObject::connect(reply, &QNetworkReply::uploadProgress, reply, bound);

    auto timedOut = std::make_shared<bool>(false);
    auto *timer = new QTimer(reply);
    timer->setSingleShot(true);
    QObject::connect(timer, &QTimer::timeout, reply, [reply, timedOut] {
        *timedOut = true;
        reply->abort();
    });
    timer->start(call.timeoutMs);

    // The body is taken out of the reply as it arrives and kept up to the cap: one that announces
    // or delivers more is cut off rather than read on.
    const qint64 cap = g_maxReplyBytes;
    auto body = std::make_shared<QByteArray>();
    const auto drain = [reply, body, cap] {
        if (reply->property(kTooLargeProperty).toBool())
            return;
        while (reply->bytesAvailable() > 0) {
            body->append(reply->read(std::min<qint64>(reply->bytesAvailable(), cap + 1 - body->size())));
            if (body->size() > cap) {
                *body = QByteArray();
                reply->setProperty(kTooLargeProperty, true);
                reply->abort();
                return;
            }
        }
    };
    QObject::connect(reply, &QNetworkReply::readyRead, reply, drain);
    // Progress reports are held back for a moment after the headers: check the announced length as
    // they arrive, and abort once their handling is over.
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [reply, cap] {
        bool known = false;
        const qint64 announced = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong(&known);
        if (known && announced > cap) {
            reply->setProperty(kTooLargeProperty, true);
            QMetaObject::invokeMethod(reply, &QNetworkReply::abort, Qt::QueuedConnection);
        }
        // Headers far past what a service sends are refused; Qt drops headers past its own limit
        // altogether (and then waits for the connection to close), so none at all are refused too.
        qsizetype headerBytes = 0;
        const QList<QNetworkReply::RawHeaderPair> headers = reply->rawHeaderPairs();
        for (const QNetworkReply::RawHeaderPair &header : headers)
            headerBytes += header.first.size() + header.second.size();
        if (headerBytes > kMaxHeaderBytes || headers.isEmpty()) {
            reply->setProperty(kHeadersTooLargeProperty, true);
            QMetaObject::invokeMethod(reply, &QNetworkReply::abort, Qt::QueuedConnection);
        }
    });

    // Redirects are followed only within the origin that was asked (same scheme, host and port):
    // the identity headers would otherwise travel to whoever the peer names, and plain http could
    // leave this machine. The policy refuses the others before anything is sent; this check
    // stands behind it.
    const QUrl origin = call.url;
    QObject::connect(reply, &QNetworkReply::redirected, reply, [reply, origin](const QUrl &target) {
        if (!JXBaseNetworking::isAllowedUrl(target) || !JXBaseNetworking::isSameOrigin(origin, target)) {
            reply->setProperty(kRedirectRefusedProperty, true);
            reply->abort();
        }
    });
    // A reply Qt refuses while reading it reports its error, but with the read buffer bounded it may
    // never finish: end it at once rather than at the time limit.
    QObject::connect(reply, &QNetworkReply::errorOccurred, reply, [reply](QNetworkReply::NetworkError error) {
        if (error == QNetworkReply::OperationCanceledError)
            return;
        QMetaObject::invokeMethod(
            reply,
            [reply] {
                if (reply->isFinished())
                    return;
                reply->setProperty(kUnreadableProperty, true);
                reply->abort();
            },
            Qt::QueuedConnection);
    });
    QObject::connect(reply, &QNetworkReply::finished, reply, [reply, timedOut, body, drain, done = std::move(done)] {
        reply->deleteLater();
        drain();
        done(reply, *timedOut, *body);
    });
    return reply;
}

// Checks and parses a finished reply the way every JSON road does.
void finishJson(QNetworkReply *reply, bool timedOut, const QByteArray &body, const QStringList &accepted,
                const JXBaseNetworking::Success &success, const JXBaseNetworking::Failure &failure)
{
    if (timedOut) {
        failure(JXNetworkError::TimedOut, QStringLiteral("timed out"));
        return;
    }
    if (reply->property(kTooLargeProperty).toBool()) {
        failure(JXNetworkError::DataLengthExceedsMaximum, QStringLiteral("reply larger than accepted"));
        return;
    }
    if (reply->property(kRedirectRefusedProperty).toBool() || reply->error() == QNetworkReply::InsecureRedirectError) {
        failure(JXNetworkError::UnsupportedURL, QStringLiteral("redirect outside the service refused"));
        return;
    }
    if (reply->property(kHeadersTooLargeProperty).toBool()) {
        failure(JXNetworkError::BadServerResponse, QStringLiteral("reply headers missing or larger than accepted"));
        return;
    }
    if (reply->property(kUnreadableProperty).toBool()) {
        failure(JXNetworkError::CannotDecodeContentData, QStringLiteral("reply not readable: ") + reply->errorString());
        return;
    }
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status != 0 && (status < 200 || status > 299)) {
        failure(JXNetworkError::BadServerResponse, QStringLiteral("HTTP status %1").arg(status));
        return;
    }
    if (reply->error() != QNetworkReply::NoError) {
        // Includes a body cut short after a 200 status: never a success.
        failure(mapError(reply->error()), reply->errorString());
        return;
    }
    const QString mime = reply->header(QNetworkRequest::ContentTypeHeader)
                             .toString()
                             .section(QLatin1Char(';'), 0, 0)
                             .trimmed()
                             .toLower();
    if (!(mime.isEmpty() && body.isEmpty()) && !accepted.contains(mime)) {
        failure(JXNetworkError::CannotDecodeContentData, QStringLiteral("content type %1 not accepted").arg(mime));
        return;
    }
    if (isBlank(body)) {
        success(QJsonValue(QJsonValue::Undefined));
        return;
    }
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError || doc.isNull()) {
        failure(JXNetworkError::CannotParseResponse, error.errorString());
        return;
    }
    success(doc.isArray() ? QJsonValue(doc.array()) : QJsonValue(doc.object()));
}

void sendJson(Call call, const JXBaseNetworking::Success &success, const JXBaseNetworking::Failure &failure)
{
    JXBaseNetworking::config_JXCookies();
    const QString address = call.url.toString();
    const QStringList accepted = call.accepted;
    send(
        std::move(call),
        [accepted, success, failure, address](QNetworkReply *reply, bool timedOut, const QByteArray &body) {
            finishJson(
                reply, timedOut, body, accepted,
                [success, address](const QJsonValue &value) {
                    JXBaseNetworking::save_JXCookies(address);
                    success(value);
                },
                failure);
        },
        failure);
}

QUrl withQuery(const QString &url, const JXParameters &parameters)
{
    QUrl u(url, QUrl::StrictMode);
    if (!u.isValid())
        return QUrl();
    const QByteArray encoded = JXBaseNetworking::encodeParameters(parameters);
    if (encoded.isEmpty())
        return u;
    const QString existing = u.query(QUrl::FullyEncoded);
    u.setQuery(existing.isEmpty() ? QString::fromLatin1(encoded)
                                  : existing + QLatin1Char('&') + QString::fromLatin1(encoded),
               QUrl::StrictMode);
    return u;
}

Call formPost(const QString &url, const JXParameters &parameters, const JXHeaders &header, int timeoutMs)
{
    Call call;
    call.method = Method::Post;
    call.url = QUrl(url, QUrl::StrictMode);
    call.body = JXBaseNetworking::encodeParameters(parameters);
    call.bodyType = "application/x-www-form-urlencoded";
    call.headers = header;
    call.timeoutMs = timeoutMs;
    call.accepted = kJsonTypes;
    return call;
}

Call queryGet(const QString &url, const JXParameters &parameters, const JXHeaders &header)
{
    Call call;
    call.url = withQuery(url, parameters);
    call.headers = header;
    call.timeoutMs = g_getTimeoutMs;
    call.accepted = kJsonTypes;
    return call;
}
} // namespace

namespace {
QNetworkAccessManager *g_manager = nullptr;

void deleteManager()
{
    delete std::exchange(g_manager, nullptr);
}
} // namespace

QNetworkAccessManager &JXBaseNetworking::networkAccessManager()
{
    if (!g_manager) {
        g_manager = new QNetworkAccessManager(QCoreApplication::instance());
        g_manager->setAutoDeleteReplies(false);
        // Gone before the application object clears itself: the manager's transfer thread can
        // still be delivering events then, and one that reads the half-destroyed application
        // crashes the exit.
        qAddPostRoutine(deleteManager);
    }
    return *g_manager;
}

QStringList JXBaseNetworking::acceptedContentTypes()
{
    return kJsonTypes;
}

void JXBaseNetworking::setTimeouts(int getMs, int postMs)
{
    g_getTimeoutMs = getMs;
    g_postTimeoutMs = postMs;
}

void JXBaseNetworking::setDefaultTimeoutMs(int ms)
{
    g_transportDefaultTimeoutMs = ms > 0 ? ms : 60'000;
}

void JXBaseNetworking::setMaxReplyBytes(qint64 bytes)
{
    g_maxReplyBytes = bytes > 0 ? bytes : kDefaultMaxReplyBytes;
}

qint64 JXBaseNetworking::maxReplyBytes()
{
    return g_maxReplyBytes;
}

int JXBaseNetworking::getTimeoutMs()
{
    return g_getTimeoutMs;
}

int JXBaseNetworking::postTimeoutMs()
{
    return g_postTimeoutMs;
}

QString JXBaseNetworking::wellFormed(const QString &text)
{
    // A lone surrogate cannot be written as UTF-8 (the converter would put "?" in its place);
    // the replacement character is what a text field shows for it.
    QString out = text;
    const qsizetype n = out.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = out.at(i);
        if (c.isHighSurrogate() && i + 1 < n && out.at(i + 1).isLowSurrogate()) {
            ++i;
            continue;
        }
        if (c.isSurrogate())
            out[i] = QChar::ReplacementCharacter;
    }
    return out;
}

QByteArray JXBaseNetworking::encodeParameters(const JXParameters &parameters)
{
    QByteArray out;
    for (auto it = parameters.cbegin(); it != parameters.cend(); ++it) {
        if (!out.isEmpty())
            out += '&';
        out += QUrl::toPercentEncoding(wellFormed(it.key())) + '=' + QUrl::toPercentEncoding(wellFormed(it.value()));
    }
    return out;
}

bool JXBaseNetworking::isAllowedUrl(const QUrl &url)
{
    if (!url.isValid() || url.host().isEmpty())
        return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("https"))
        return true;
    if (scheme != QLatin1String("http"))
        return false;
    const QString host = url.host().toLower();
    if (host == QLatin1String("localhost"))
        return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

bool JXBaseNetworking::isSameOrigin(const QUrl &a, const QUrl &b)
{
    const QUrl from = a.adjusted(QUrl::RemoveUserInfo);
    const QUrl to = b.adjusted(QUrl::RemoveUserInfo);
    const int defaultPort = from.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0 ? 443 : 80;
    return from.scheme().compare(to.scheme(), Qt::CaseInsensitive) == 0 &&
           from.host().compare(to.host(), Qt::CaseInsensitive) == 0 && from.port(defaultPort) == to.port(defaultPort);
}

QByteArray JXBaseNetworking::sanitizedHeaderValue(const QByteArray &value)
{
    QByteArray out = value;
    out.removeIf([](char c) { return c == '\r' || c == '\n' || c == '\0'; });
    return out;
}

void JXBaseNetworking::HEADERGET(const QString &url, const JXParameters &parameters, const JXHeaders &header,
                                 Success success, Failure failure, int timeoutMs)
{
    Call call = queryGet(url, parameters, header);
    if (timeoutMs > 0)
        call.timeoutMs = timeoutMs;
    sendJson(std::move(call), success, failure);
}

void JXBaseNetworking::HEADERPOST(const QString &url, const JXParameters &parameters, const JXHeaders &header,
                                  Success success, Failure failure, int timeoutMs)
{
    sendJson(formPost(url, parameters, header, timeoutMs > 0 ? timeoutMs : g_postTimeoutMs), success, failure);
}

void JXBaseNetworking::GET(const QString &url, const JXParameters &parameters, Success success, Failure failure)
{
    sendJson(queryGet(url, parameters, {}), success, failure);
}

void JXBaseNetworking::POST(const QString &url, const JXParameters &parameters, Success success, Failure failure)
{
    Call call = formPost(url, parameters, {}, g_transportDefaultTimeoutMs);
    call.accepted = {QStringLiteral("application/json"), QStringLiteral("text/html"), QStringLiteral("text/javascript"),
                     QStringLiteral("text/json"), QStringLiteral("text/plain")};
    sendJson(std::move(call), success, failure);
}

void JXBaseNetworking::upload(const QString &url, const QByteArray &fileData, const JXParameters &parameters,
                              Success success, Failure failure)
{
    Call call;
    call.method = Method::Post;
    call.url = QUrl(url, QUrl::StrictMode);
    call.timeoutMs = g_transportDefaultTimeoutMs;
    call.accepted = kJsonTypes;
    call.accepted << QStringLiteral("image/jpeg") << QStringLiteral("image/png") << QStringLiteral("image/jpg")
                  << QStringLiteral("application/octet-stream") << QStringLiteral("mutipart/form-data");
    call.multipart = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    for (auto it = parameters.cbegin(); it != parameters.cend(); ++it) {
        QHttpPart part;
        QByteArray name = wellFormed(it.key()).toUtf8();
        name.replace('"', "%22");
        part.setHeader(QNetworkRequest::ContentDispositionHeader,
                       QByteArray("form-data; name=\"") + JXBaseNetworking::sanitizedHeaderValue(name) + '"');
        part.setBody(wellFormed(it.value()).toUtf8());
        call.multipart->append(part);
    }
    QHttpPart file;
    file.setHeader(QNetworkRequest::ContentDispositionHeader, QByteArray("form-data; name=\"123\"; filename=\"") +
                                                                  QStringLiteral("公司规章制度手册-4.pdf").toUtf8() +
                                                                  '"');
    file.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray("form-data"));
    file.setBody(fileData);
    call.multipart->append(file);
    sendJson(std::move(call), success, failure);
}

void JXBaseNetworking::download(const QString &url, std::function<QString(const QString &)> destination,
                                std::function<void(const QString &, qint64)> completionHandler)
{
    Call call;
    call.url = QUrl(url, QUrl::StrictMode);
    call.timeoutMs = g_transportDefaultTimeoutMs;
    send(
        std::move(call),
        [destination, completionHandler](QNetworkReply *reply, bool timedOut, const QByteArray &body) {
            const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
            if (reply->property(kTooLargeProperty).toBool()) {
                completionHandler({}, JXNetworkError::DataLengthExceedsMaximum);
                return;
            }
            if (timedOut || reply->error() != QNetworkReply::NoError || status < 200 || status > 299) {
                completionHandler({}, timedOut ? qint64(JXNetworkError::TimedOut)
                                      : reply->error() != QNetworkReply::NoError
                                          ? mapError(reply->error())
                                          : qint64(JXNetworkError::BadServerResponse));
                return;
            }
            // Only the last path segment of the server's name, so it cannot point elsewhere.
            QString suggested = QFileInfo(reply->url().path()).fileName();
            if (suggested.isEmpty())
                suggested = QStringLiteral("download");
            const QString path = destination(suggested);
            QSaveFile file(path);
            if (path.isEmpty() || !file.open(QIODevice::WriteOnly) ||
                !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) || file.write(body) < 0 ||
                !file.commit()) {
                completionHandler({}, JXNetworkError::Unknown);
                return;
            }
            completionHandler(path, 0);
        },
        [completionHandler](qint64 code, const QString &) { completionHandler({}, code); });
}

void JXBaseNetworking::download(const QString &url, std::function<void(const QString &, qint64)> completionHandler)
{
    download(
        url,
        [](const QString &name) {
            const QString caches = QDir(AppSettings::homeDirectory()).filePath(QStringLiteral("caches"));
            QDir().mkpath(caches);
            QFile::setPermissions(caches, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
            return QDir(caches).filePath(name);
        },
        std::move(completionHandler));
}

namespace {
int g_uploadTimeoutMs = 60'000;
} // namespace

QStringList JXBaseNetworking::uploadContentTypes()
{
    return {QStringLiteral("text/plain"), QStringLiteral("application/json"), QStringLiteral("text/html"),
            QStringLiteral("text/json")};
}

void JXBaseNetworking::setUploadTimeout(int ms)
{
    g_uploadTimeoutMs = ms;
}

int JXBaseNetworking::uploadTimeoutMs()
{
    return g_uploadTimeoutMs;
}

void JXBaseNetworking::HEADERUPLOAD(const QString &url, const JXHeaders &header, const JXUploadFile &file,
                                    Success success, Failure failure, int timeoutMs)
{
    // Quotes and line breaks would end the disposition's quoted names early.
    const auto quoted = [](QByteArray text) {
        text.replace('"', "%22");
        return JXBaseNetworking::sanitizedHeaderValue(text);
    };
    Call call;
    call.method = Method::Post;
    call.url = QUrl(url, QUrl::StrictMode);
    call.headers = header;
    call.timeoutMs = timeoutMs > 0 ? timeoutMs : g_uploadTimeoutMs;
    call.accepted = uploadContentTypes();
    call.multipart = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    QHttpPart part;
    part.setHeader(QNetworkRequest::ContentDispositionHeader, QByteArray("form-data; name=\"") + quoted(file.name) +
                                                                  "\"; filename=\"" + quoted(file.fileName) + '"');
    part.setHeader(QNetworkRequest::ContentTypeHeader, sanitizedHeaderValue(file.contentType));
    part.setBody(file.data);
    call.multipart->append(part);
    sendJson(std::move(call), success, failure);
}
