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

// The one loader behind every ImageView: http and https only (never file:, qrc: or data: from a
// service reply), a memory cache, one request per address however many views wait for it, a time
// limit and a size limit.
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

private:
    explicit ImageLoader(QObject *parent = nullptr);
    void finished(QNetworkReply *reply, const QString &key, const QByteArray &data);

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
    int m_timeoutMs = 30000;
};
