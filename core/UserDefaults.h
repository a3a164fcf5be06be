#pragma once

#include <QMap>
#include <QString>
#include <QStringList>
#include <memory>

class QSettings;

// The app's small key-value store: text values under the shared key names ("1" means yes),
// kept in "userdefaults.ini" in the app folder. Every change is written to disk at once.
class UserDefaults final
{
public:
    // The store in AppSettings::homeDirectory().
    static UserDefaults &standardUserDefaults();
    // Drops the open standard store so the next call reopens it from disk (tests simulate a
    // restart, or a changed NOMVARA_HOME).
    static void resetStandardUserDefaults();

    explicit UserDefaults(const QString &filePath);
    ~UserDefaults();
    UserDefaults(const UserDefaults &) = delete;
    UserDefaults &operator=(const UserDefaults &) = delete;

    // The stored text; "" when the key is absent.
    QString stringForKey(const QString &key) const;
    bool hasObjectForKey(const QString &key) const;
    void setObject(const QString &value, const QString &key);
    void removeObjectForKey(const QString &key);

    QMap<QString, QString> dictionaryRepresentation() const;
    // Replaces the whole store with these values in one write (logout, cancellation).
    void replaceAll(const QMap<QString, QString> &values);
    // Wipes everything except the named keys, then applies the overrides, in one write.
    void resetKeepingKeys(const QStringList &keptKeys, const QMap<QString, QString> &overrides = {});

    void synchronize();
    QString filePath() const;

private:
    std::unique_ptr<QSettings> m_settings;
};
