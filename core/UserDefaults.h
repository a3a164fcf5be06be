#pragma once

#include "core/UserDefaultsKeys.h"

#include <QByteArray>
#include <QList>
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
// read) works for the run only. A write that fails (a full disk) leaves the old file as it was and
// is tried again with the next change. A damaged file is read as far as it can be, a copy of it is
// kept beside it, and it is written again whole; a file far larger than the store ever writes is
// damaged too, set aside unread and started anew. Each of these is said once, in the log and as a
// notice for the user (takeNotices). Temporary files of a write cut short are removed on opening.
class UserDefaults final
{
public:
    // What the user should be told about the store.
    enum class Notice {
        Damaged,    // the file was damaged; what could be read is kept, the file was copied (or moved) aside
        CannotSave, // changes cannot be written (full disk, no permission); they live for this run
        CannotUse,  // the file cannot be used at all; the store lives for this run
    };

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

    // The same through the table of stored keys.
    QString value(StoredKey key) const; // the key's default when absent
    bool isOn(StoredKey key) const;     // a flag: "1" means yes
    bool contains(StoredKey key) const;
    void setValue(StoredKey key, const QString &value);
    void setOn(StoredKey key); // a flag: stores "1"
    void remove(StoredKey key);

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
    // Where the damaged file was copied to ("" when the file read was sound).
    QString damagedCopyPath() const { return m_damagedCopy; }

    // Notices not yet shown, oldest first; each is handed out once. A new one is announced with
    // KNotificationUserDefaultsNotice (NotificationCenter) as it comes.
    QList<Notice> takeNotices();

private:
    void load();
    void changed();
    bool write();
    void giveUp(const QString &why);
    void addNotice(Notice notice);
    void keepDamagedCopy(const QByteArray &bytes, const QString &why);
    QString freeDamagedName() const;
    void removeLeftovers();
    void setAsideTooLarge(qint64 size);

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
    // Set after a failed write until one succeeds, so a full disk is said once.
    bool m_writeFailing = false;
    QString m_damagedCopy;
    QList<Notice> m_notices;
    bool m_writeQueued = false;
    // Context of the queued write: gone with the store, so a queued write never outlives it.
    std::unique_ptr<QObject> m_queue;
};
