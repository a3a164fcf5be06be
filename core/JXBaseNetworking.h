#pragma once

#include <QByteArray>
#include <QJsonValue>
#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <QStringList>

#include <functional>

class QNetworkAccessManager;
class QNetworkReply;
class QUrl;

// Text parameters of a request (query or form fields), sent as given.
using JXParameters = QMap<QString, QString>;
// Header fields in sending order; a repeated name replaces the earlier value.
using JXHeaders = QList<QPair<QByteArray, QByteArray>>;

// The one file part of a multipart upload.
struct JXUploadFile
{
    QByteArray name;        // form field name
    QByteArray fileName;    // file name the service is told
    QByteArray contentType; // of the part
    QByteArray data;
};

// HTTP over the process's one QNetworkAccessManager (main thread). Replies are checked (status,
// content type) and parsed as JSON; callbacks always come later on the main thread, never inside
// the call. Every key and value is percent-encoded in full; plain http is allowed only to this
// machine; TLS is verified by Qt's default rules.
class JXBaseNetworking final
{
public:
    JXBaseNetworking() = delete;

    // The parsed body; Undefined for an empty body. A top-level list arrives as a list.
    using Success = std::function<void(const QJsonValue &responseObject)>;
    // A JXNetworkError code and a short description for logs.
    using Failure = std::function<void(qint64 code, const QString &description)>;

    // `timeoutMs` 0 or less: the road's own limit (see setTimeouts).
    static void HEADERGET(const QString &url, const JXParameters &parameters, const JXHeaders &header, Success success,
                          Failure failure, int timeoutMs = 0);
    static void HEADERPOST(const QString &url, const JXParameters &parameters, const JXHeaders &header, Success success,
                           Failure failure, int timeoutMs = 0);

    // Without headers. The POST has no timeout of its own (the transport default, 60 s).
    static void GET(const QString &url, const JXParameters &parameters, Success success, Failure failure);
    static void POST(const QString &url, const JXParameters &parameters, Success success, Failure failure);
    // Multipart POST: the parameters plus one file part named "123".
    static void upload(const QString &url, const QByteArray &fileData, const JXParameters &parameters, Success success,
                       Failure failure);
    // Downloads into the file the callback names (given the server's suggested name); the
    // completion gets the saved path or a failure code.
    static void download(const QString &url, std::function<QString(const QString &suggestedName)> destination,
                         std::function<void(const QString &filePath, qint64 errorCode)> completionHandler);
    // Downloads into the caches folder under the server's suggested name.
    static void download(const QString &url,
                         std::function<void(const QString &filePath, qint64 errorCode)> completionHandler);

    // Cookies are not kept; both do nothing.
    static void config_JXCookies() {}
    static void save_JXCookies(const QString &) {}

    // The text with every unpaired surrogate replaced by U+FFFD (what a text field shows for it), so
    // it can be sent as UTF-8 unchanged otherwise.
    static QString wellFormed(const QString &text);
    // "k1=v1&k2=v2" with every byte outside A-Z a-z 0-9 - . _ ~ percent-encoded.
    static QByteArray encodeParameters(const JXParameters &parameters);
    // http or https with a host; http only to a loopback host.
    static bool isAllowedUrl(const QUrl &url);
    // Same scheme, host and port (the scheme's default when none is given); user info aside. A
    // redirect is followed only to the origin of the address that was asked.
    static bool isSameOrigin(const QUrl &a, const QUrl &b);
    // The value without CR, LF and NUL (which would split or end a header line).
    static QByteArray sanitizedHeaderValue(const QByteArray &value);

    static QStringList acceptedContentTypes();

    // Timeouts of the headed roads: GET 30 s, POST 5 s. Tests shorten them.
    static void setTimeouts(int getMs, int postMs);
    static int getTimeoutMs();
    static int postTimeoutMs();
    // Timeout of the roads without one of their own (headerless POST, upload, download): 60 s.
    // Tests shorten it; 0 or less restores it.
    static void setDefaultTimeoutMs(int ms);

    // Largest reply body any road keeps (JSON answers, upload answers, downloads): 4 MiB. A reply
    // that announces or delivers more is cut off and fails with DataLengthExceedsMaximum. Tests
    // change it; 0 or less restores the default. Bodies are read as they arrive through a bounded
    // buffer, so memory stays bounded however fast the peer writes and however busy the main
    // thread is.
    static constexpr qint64 kDefaultMaxReplyBytes = 4 * 1024 * 1024;
    static void setMaxReplyBytes(qint64 bytes);
    static qint64 maxReplyBytes();

    // What Qt's transfer thread may hold of one reply before the main thread reads it.
    static constexpr qint64 kReadBufferBytes = 256 * 1024;
    // Redirects followed within the origin asked (same scheme, host and port) before giving up.
    static constexpr int kMaxRedirects = 10;

    static QNetworkAccessManager &networkAccessManager();

    // Multipart POST of one file part with the given headers, through the same address, redirect,
    // status, truncation and content-type checks as every other road; the answer is JSON of
    // "text/plain", "application/json", "text/html" or "text/json".
    static void HEADERUPLOAD(const QString &url, const JXHeaders &header, const JXUploadFile &file, Success success,
                             Failure failure, int timeoutMs = 0);
    static QStringList uploadContentTypes();
    // Time limit of HEADERUPLOAD: 60 s. Tests shorten it.
    static void setUploadTimeout(int ms);
    static int uploadTimeoutMs();
};
