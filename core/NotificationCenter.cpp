/*
 * Delivers named posts over one Qt signal. Each subscription is its own connection that compares
 * the posted name with its own, so a post reaches all subscriptions and only the matching handlers
 * run. The multi-hash keeps the connection handles by observer, which lets a removal cut all of
 * them or just those of one name.
 */
#include "core/NotificationCenter.h"

NotificationCenter &NotificationCenter::defaultCenter()
{
    static NotificationCenter center;
    return center;
}

void NotificationCenter::addObserver(QObject *observer, const QString &name,
                                     std::function<void(const QVariant &)> handler)
{
    if (!observer || !handler)
        return;
    const QMetaObject::Connection c =
        connect(this, &NotificationCenter::posted, observer, [name, handler](const QString &posted, const QVariant &o) {
            if (posted == name)
                handler(o);
        });
    // Checked before the insert below, which would make contains() true and leave the observer's
    // entries in the table after its destruction.
    if (!m_observations.contains(observer))
        connect(observer, &QObject::destroyed, this, [this, observer] { m_observations.remove(observer); });
    // Entries are not merged: adding the same name twice runs the handler twice per post.
    m_observations.insert(observer, {name, c});
}

void NotificationCenter::removeObserver(QObject *observer)
{
    for (auto it = m_observations.find(observer); it != m_observations.end() && it.key() == observer; ++it)
        disconnect(it->second);
    m_observations.remove(observer);
}

void NotificationCenter::removeObserver(QObject *observer, const QString &name)
{
    for (auto it = m_observations.find(observer); it != m_observations.end() && it.key() == observer;) {
        if (it->first == name) {
            disconnect(it->second);
            it = m_observations.erase(it);
        } else {
            ++it;
        }
    }
}

void NotificationCenter::postNotificationName(const QString &name, const QVariant &object)
{
    emit posted(name, object);
}

void NotificationCenter::postUserIdentifierChanged(const QString &previous)
{
    // Slots of the typed signal run before the observers by name.
    emit userIdentifierChanged(previous);
    postNotificationName(QString::fromLatin1(KNotificationUserIdentifierChanged), previous);
}
