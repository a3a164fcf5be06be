#include "platform/ui/ImageLoader.h"

#include <QBuffer>
#include <QImageReader>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

namespace {
constexpr qint64 maxBytes = 20 * 1024 * 1024;
}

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
    return url.isValid() && !url.host().isEmpty() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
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
    // Pictures have their own cap: a reply that announces or delivers more is cut off (a failure).
    // The announced length is checked as the headers arrive (progress reports are held back for
    // a moment after them); the abort waits for the header handling to finish.
    connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 received, qint64 total) {
        if (received > maxBytes || total > maxBytes)
            reply->abort();
    });
    connect(reply, &QNetworkReply::metaDataChanged, reply, [reply] {
        bool known = false;
        const qint64 announced = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong(&known);
        if (known && announced > maxBytes)
            QMetaObject::invokeMethod(reply, &QNetworkReply::abort, Qt::QueuedConnection);
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply, key]() { finished(reply, key); });
}

void ImageLoader::finished(QNetworkReply *reply, const QString &key)
{
    reply->deleteLater();
    QImage image;
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->error() == QNetworkReply::NoError && status >= 200 && status < 300
        && isSupported(reply->url())) {
        const QByteArray data = reply->readAll();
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
