#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <QVariant>
#include <functional>

// Names of the process-wide notifications.
inline constexpr const char *KNotificationWXLOGIN_AUTHORIZED = "KNotificationWXLOGIN_AUTHORIZED";
inline constexpr const char *KNotificationWXLOGIN_USERCANCELLED = "KNotificationWXLOGIN_USERCANCELLED";
// The stored user identifier changed (login, logout, account cancellation): whatever was shown for
// the old one belongs to another account. Object: the previous identifier.
inline constexpr const char *KNotificationUserIdentifierChanged = "KNotificationUserIdentifierChanged";
// The user-defaults store has something to tell the user (UserDefaults::takeNotices).
inline constexpr const char *KNotificationUserDefaultsNotice = "KNotificationUserDefaultsNotice";

// The process-wide notifier: a name and an optional object, delivered at once on the posting
// (main) thread to every observer of that name. Observers are forgotten when they are destroyed.
class NotificationCenter final : public QObject
{
    Q_OBJECT
public:
    static NotificationCenter &defaultCenter();

    // Calls handler(object) on every post of the name while observer lives.
    void addObserver(QObject *observer, const QString &name, std::function<void(const QVariant &object)> handler);
    // Stops every observation of the observer (all names).
    void removeObserver(QObject *observer);
    void removeObserver(QObject *observer, const QString &name);
    void postNotificationName(const QString &name, const QVariant &object = {});
    // Says that the stored user identifier is no longer `previous`: the typed signal below, and the
    // KNotificationUserIdentifierChanged notification for observers by name.
    void postUserIdentifierChanged(const QString &previous);

signals:
    void posted(const QString &name, const QVariant &object);
    // The stored user identifier changed (login, logout, account cancellation); `previous` is the one
    // before. Screens follow it through JKBaseViewController's account hook.
    void userIdentifierChanged(const QString &previous);

private:
    NotificationCenter() = default;
    QMultiHash<QObject *, std::pair<QString, QMetaObject::Connection>> m_observations;
};
