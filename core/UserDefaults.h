#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>
#include <memory>

class QObject;

// The app's small key-value store: text values under the shared key names ("1" means yes),
// kept in "userdefaults.ini" in the app folder (an INI file QSettings reads). Changes are written
// once per batch, on the next turn of the event loop (or by synchronize(), or when the store is
// closed), to a file only the user can read. Values in the file that cannot be read as text are
// kept as they are. A store that cannot be used (a folder in its place, a file that cannot be
// read or written) works for the run only and says so once in the log.
class UserDefaults final
{
public:
    // The store in AppSettings::homeDirectory().
    static UserDefaults &standardUserDefaults();
    // Drops the open standard store so the next call reopens it from disk (tests simulate a
    // restart, or a changed NOMVARA_HOME). Pending changes are written first.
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

    // Writes pending changes now.
    void synchronize();
    QString filePath() const;
    // False when the file cannot be used; the store then lives in memory for this run.
    bool isPersistent() const { return m_usable; }

private:
    void load();
    void changed();
    bool write();
    void giveUp(const QString &why);

    QString m_path;
    QMap<QString, QString> m_values;
    // Lines of values that could not be read as text, by key, with their section: written back
    // unchanged while their key is neither set nor removed.
    struct KeptLine
    {
        QByteArray section;
        QByteArray line;
    };
    QMap<QString, KeptLine> m_kept;
    bool m_usable = true;
    bool m_dirty = false;
    bool m_writeQueued = false;
    // Context of the queued write: gone with the store, so a queued write never outlives it.
    std::unique_ptr<QObject> m_queue;
};
