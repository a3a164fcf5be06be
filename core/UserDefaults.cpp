#include "core/UserDefaults.h"

#include "core/AppSettings.h"

#include <QSettings>

namespace {
std::unique_ptr<UserDefaults> &standardSlot()
{
    static std::unique_ptr<UserDefaults> slot;
    return slot;
}
} // namespace

UserDefaults &UserDefaults::standardUserDefaults()
{
    auto &slot = standardSlot();
    if (!slot)
        slot = std::make_unique<UserDefaults>(AppSettings::homeDirectory() + QStringLiteral("/userdefaults.ini"));
    return *slot;
}

void UserDefaults::resetStandardUserDefaults()
{
    standardSlot().reset();
}

UserDefaults::UserDefaults(const QString &filePath)
    : m_settings(std::make_unique<QSettings>(filePath, QSettings::IniFormat))
{
}

UserDefaults::~UserDefaults() = default;

QString UserDefaults::stringForKey(const QString &key) const
{
    const QVariant value = m_settings->value(key);
    // A hand-edited value with bare commas reads back as a list; keep its text.
    if (value.typeId() == QMetaType::QStringList)
        return value.toStringList().join(QLatin1Char(','));
    return value.toString();
}

bool UserDefaults::hasObjectForKey(const QString &key) const
{
    return m_settings->contains(key);
}

void UserDefaults::setObject(const QString &value, const QString &key)
{
    if (key.isEmpty())
        return;
    m_settings->setValue(key, value);
    m_settings->sync();
}

void UserDefaults::removeObjectForKey(const QString &key)
{
    m_settings->remove(key);
    m_settings->sync();
}

QMap<QString, QString> UserDefaults::dictionaryRepresentation() const
{
    QMap<QString, QString> all;
    const QStringList keys = m_settings->allKeys();
    for (const QString &key : keys)
        all.insert(key, stringForKey(key));
    return all;
}

void UserDefaults::replaceAll(const QMap<QString, QString> &values)
{
    // No sync between clear and the new values: the file is rewritten once (QSettings saves
    // through a temporary file), so a crash leaves either the old or the new store.
    m_settings->clear();
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        if (!it.key().isEmpty())
            m_settings->setValue(it.key(), it.value());
    }
    m_settings->sync();
}

void UserDefaults::resetKeepingKeys(const QStringList &keptKeys, const QMap<QString, QString> &overrides)
{
    QMap<QString, QString> next;
    for (const QString &key : keptKeys) {
        if (hasObjectForKey(key))
            next.insert(key, stringForKey(key));
    }
    for (auto it = overrides.cbegin(); it != overrides.cend(); ++it)
        next.insert(it.key(), it.value());
    replaceAll(next);
}

void UserDefaults::synchronize()
{
    m_settings->sync();
}

QString UserDefaults::filePath() const
{
    return m_settings->fileName();
}
