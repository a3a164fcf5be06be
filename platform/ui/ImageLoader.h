#pragma once

#include <QCache>
#include <QHash>
#include <QImage>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QUrl>
#include <functional>

class QNetworkAccessManager;
class QNetworkReply;

// The one loader behind every ImageView: https, or plain http to this machine only (never file:,
// qrc: or data: from a service reply), a memory cache, one request per address however many views
// wait for it, a time limit, a size limit per picture and one for all pictures loading together.
class ImageLoader final : public QObject
{
    Q_OBJECT
public:
    static ImageLoader &shared();

    using Callback = std::function<void(const QImage &image)>; // null image: failed

    // Calls back (later, on the main thread) unless the context is gone. Unsupported schemes and
    // failures call back with a null image.
    void load(const QUrl &url, QObject *context, Callback callback);
    QImage cached(const QUrl &url) const;
    static bool isSupported(const QUrl &url);

    // Default: the loader's own manager. The caller keeps ownership.
    void setNetworkAccessManager(QNetworkAccessManager *manager);
    void setTimeoutMs(int ms) { m_timeoutMs = ms; }
    void clearCache();

    // One picture's bytes, and those of every picture loading at one time, held while they arrive.
    static constexpr qint64 kMaxPictureBytes = 20 * 1024 * 1024;
    static constexpr qint64 kMaxLoadingBytes = 32 * 1024 * 1024;
    // What the pictures loading now hold, and the most they have held at once.
    qint64 loadingBytes() const { return m_loadingBytes; }
    qint64 mostLoadingBytes() const { return m_mostLoadingBytes; }

private:
    explicit ImageLoader(QObject *parent = nullptr);
    void finished(QNetworkReply *reply, const QString &key, const QByteArray &data);
    void take(QNetworkReply *reply);
    void cutOff(QNetworkReply *reply);

    struct Waiter
    {
        QPointer<QObject> context;
        Callback callback;
    };
    QNetworkAccessManager *manager();

    QPointer<QNetworkAccessManager> m_manager;
    QNetworkAccessManager *m_own = nullptr;
    mutable QCache<QString, QImage> m_cache;
    QHash<QString, QList<Waiter>> m_waiting;
    // The bodies of the pictures loading now, by reply, and the memory they take together. Kept
    // as the chunks read (joined once complete): a growing buffer would hold its old and new
    // copies at once.
    struct Body
    {
        QList<QByteArray> chunks;
        qint64 size = 0;
    };
    QHash<QNetworkReply *, Body> m_bodies;
    qint64 m_loadingBytes = 0;
    qint64 m_mostLoadingBytes = 0;
    int m_timeoutMs = 30000;
};
