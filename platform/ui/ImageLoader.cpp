#include "platform/ui/ImageLoader.h"

#include <QBuffer>
#include <QHostAddress>
#include <QImageReader>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

#include <algorithm>
#include <memory>

namespace {
constexpr qint64 readBufferBytes = 256 * 1024;
constexpr char kTooLargeProperty[] = "nomvara_tooLarge";

QByteArray joined(const QList<QByteArray> &chunks)
{
    if (chunks.size() == 1)
        return chunks.first();
    QByteArray whole;
    qsizetype size = 0;
    for (const QByteArray &chunk : chunks)
        size += chunk.size();
    whole.reserve(size);
    for (const QByteArray &chunk : chunks)
        whole.append(chunk);
    return whole;
}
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
    if (!url.isValid() || url.host().isEmpty())
        return false;
    if (scheme == QLatin1String("https"))
        return true;
    if (scheme != QLatin1String("http"))
        return false;
    // Plain http never leaves this machine.
    const QString host = url.host().toLower();
    const QHostAddress address(host);
    return host == QLatin1String("localhost") || (!address.isNull() && address.isLoopback());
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
    // Redirects may only go to http/https and never from https down to http. Plain http is for
    // this machine only, so a picture asked over it follows redirects on its own origin alone: Qt
    // refuses the others before anything is sent (the check on `redirected` comes after Qt has
    // already queued the next request).
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0
                             ? QNetworkRequest::NoLessSafeRedirectPolicy
                             : QNetworkRequest::SameOriginRedirectPolicy);
    QNetworkReply *reply = manager()->get(request);
    // Qt's transfer thread stops reading once this much waits for this thread, so an endless picture
    // cannot fill memory while this thread is busy. The bound reaches that thread only once it
    // holds the request: say it again after the request has started.
    const auto bound = [reply] { reply->setReadBufferSize(readBufferBytes); };
    bound();
    QMetaObject::invokeMethod(reply, bound, Qt::QueuedConnection);
    // The picture is taken out of the reply as it arrives, up to its own cap and within what all
    // pictures loading together may hold: a reply that announces or delivers more is cut off (a
    // failure). The announced length is checked as the headers arrive; the abort waits for the
    // header handling to finish.
    m_bodies.insert(reply, Body());
    connect(reply, &QNetworkReply::readyRead, this, [this, reply] { take(reply); });
    connect(reply, &QNetworkReply::metaDataChanged, reply, [reply] {
        bool known = false;
        const qint64 announced = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong(&known);
        if (known && announced > kMaxPictureBytes)
            QMetaObject::invokeMethod(reply, &QNetworkReply::abort, Qt::QueuedConnection);
    });
    // A reply Qt refuses while reading it (a compressed body expanding far past its size) reports
    // its error but, with the read buffer bounded, may never finish: end it at once.
    connect(reply, &QNetworkReply::errorOccurred, reply, [reply](QNetworkReply::NetworkError error) {
        if (error != QNetworkReply::OperationCanceledError)
            QMetaObject::invokeMethod(
                reply,
                [reply] {
                    if (!reply->isFinished())
                        reply->abort();
                },
                Qt::QueuedConnection);
    });
    // Redirects go only where a picture may be loaded from (never to plain http off this machine);
    // a second guard behind the policy above.
    connect(reply, &QNetworkReply::redirected, reply, [reply](const QUrl &target) {
        if (!isSupported(target))
            reply->abort();
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply, key]() {
        take(reply);
        const Body body = m_bodies.take(reply);
        m_loadingBytes -= body.size;
        finished(reply, key, reply->property(kTooLargeProperty).toBool() ? QByteArray() : joined(body.chunks));
    });
}

void ImageLoader::take(QNetworkReply *reply)
{
    // Cutting a reply off drops its body and ends it at once (its end is handled right there): look
    // the body up again after each.
    while (m_bodies.contains(reply) && !reply->property(kTooLargeProperty).toBool() && reply->bytesAvailable() > 0) {
        Body &body = m_bodies[reply];
        const QByteArray chunk =
            reply->read(std::min<qint64>(reply->bytesAvailable(), kMaxPictureBytes + 1 - body.size));
        body.chunks.append(chunk);
        body.size += chunk.size();
        m_loadingBytes += chunk.size();
        if (body.size > kMaxPictureBytes) {
            cutOff(reply);
            return;
        }
        // Over what all may hold: the largest goes, which is rarely a picture a screen needs.
        while (m_loadingBytes > kMaxLoadingBytes && !m_bodies.isEmpty()) {
            const auto largest = std::max_element(m_bodies.cbegin(), m_bodies.cend(),
                                                  [](const Body &a, const Body &b) { return a.size < b.size; });
            cutOff(largest.key());
        }
        m_mostLoadingBytes = std::max(m_mostLoadingBytes, m_loadingBytes);
    }
}

void ImageLoader::cutOff(QNetworkReply *reply)
{
    const auto it = m_bodies.find(reply);
    if (it == m_bodies.end())
        return;
    m_loadingBytes -= it->size;
    m_bodies.erase(it);
    reply->setProperty(kTooLargeProperty, true);
    reply->abort();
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
