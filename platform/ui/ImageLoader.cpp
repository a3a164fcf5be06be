#include "platform/ui/ImageLoader.h"

#include <QBuffer>
#include <QImageReader>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

#include <algorithm>
#include <memory>

namespace {
constexpr qint64 maxBytes = 20 * 1024 * 1024;
constexpr qint64 readBufferBytes = 256 * 1024;
} // namespace

ImageLoader &ImageLoader::shared()
{
    static ImageLoader *loader = new ImageLoader;
    return *loader;
}

ImageLoader::ImageLoader(QObject *parent) : QObject(parent)
{
    // Cost is in kilobytes: about 64 MB of decoded images.
    m_cache.setMaxCost(64 * 1024);
}

bool ImageLoader::isSupported(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty() &&
           (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

void ImageLoader::setNetworkAccessManager(QNetworkAccessManager *manager)
{
    m_manager = manager;
}

QNetworkAccessManager *ImageLoader::manager()
{
    if (m_manager)
        return m_manager;
    if (!m_own)
        m_own = new QNetworkAccessManager(this);
    return m_own;
}

QImage ImageLoader::cached(const QUrl &url) const
{
    if (QImage *img = m_cache.object(url.toString()))
        return *img;
    return {};
}

void ImageLoader::clearCache()
{
    m_cache.clear();
}

void ImageLoader::load(const QUrl &url, QObject *context, Callback callback)
{
    QPointer<QObject> ctx(context);
    auto deliver = [ctx, callback](const QImage &img) {
        if (ctx && callback)
            callback(img);
    };
    if (!isSupported(url)) {
        QTimer::singleShot(0, this, [deliver]() { deliver({}); });
        return;
    }
    const QString key = url.toString();
    if (QImage *img = m_cache.object(key)) {
        const QImage copy = *img;
        QTimer::singleShot(0, this, [deliver, copy]() { deliver(copy); });
        return;
    }
    const bool inFlight = m_waiting.contains(key);
    m_waiting[key].append(Waiter{ctx, callback});
    if (inFlight)
        return;
    QNetworkRequest request(url);
    request.setTransferTimeout(m_timeoutMs);
    // Redirects may only go to http/https and never from https down to http.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    QNetworkReply *reply = manager()->get(request);
    // Qt's transfer thread stops reading once this much waits for this thread, so an endless picture
    // cannot fill memory while this thread is busy. The bound reaches that thread only once it
    // holds the request: say it again after the request has started.
    const auto bound = [reply] { reply->setReadBufferSize(readBufferBytes); };
    bound();
    QMetaObject::invokeMethod(reply, bound, Qt::QueuedConnection);
    // The picture is taken out of the reply as it arrives, up to its own cap: a reply that
    // announces or delivers more is cut off (a failure). The announced length is checked as the
    // headers arrive; the abort waits for the header handling to finish.
    auto body = std::make_shared<QByteArray>();
    const auto drain = [reply, body] {
        if (reply->property("nomvara_tooLarge").toBool())
            return;
        while (reply->bytesAvailable() > 0) {
            body->append(reply->read(std::min<qint64>(reply->bytesAvailable(), maxBytes + 1 - body->size())));
            if (body->size() > maxBytes) {
                *body = QByteArray();
                reply->setProperty("nomvara_tooLarge", true);
                reply->abort();
                return;
            }
        }
    };
    connect(reply, &QNetworkReply::readyRead, reply, drain);
    connect(reply, &QNetworkReply::metaDataChanged, reply, [reply] {
        bool known = false;
        const qint64 announced = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong(&known);
        if (known && announced > maxBytes)
            QMetaObject::invokeMethod(reply, &QNetworkReply::abort, Qt::QueuedConnection);
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply, key, body, drain]() {
        drain();
        finished(reply, key, reply->property("nomvara_tooLarge").toBool() ? QByteArray() : *body);
    });
}

void ImageLoader::finished(QNetworkReply *reply, const QString &key, const QByteArray &data)
{
    reply->deleteLater();
    QImage image;
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->error() == QNetworkReply::NoError && status >= 200 && status < 300 && isSupported(reply->url()) &&
        !data.isEmpty()) {
        QBuffer buffer;
        buffer.setData(data);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer);
        reader.setAutoTransform(true);
        const QSize size = reader.size();
        // Refuse absurd dimensions before decoding.
        if (!size.isValid() || qint64(size.width()) * size.height() <= 40LL * 1000 * 1000)
            image = reader.read();
    }
    if (!image.isNull())
        m_cache.insert(key, new QImage(image), qMax<qsizetype>(1, image.sizeInBytes() / 1024));
    const QList<Waiter> waiters = m_waiting.take(key);
    for (const Waiter &w : waiters) {
        if (w.context && w.callback)
            w.callback(image);
    }
}
