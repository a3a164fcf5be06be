#include "core/UserDefaults.h"

#include "core/AppSettings.h"
#include "core/NotificationCenter.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QSaveFile>
#include <QSettings>
#include <QTemporaryFile>

#include <utility>

namespace {
Q_LOGGING_CATEGORY(lcDefaults, "nomvara.defaults")

std::unique_ptr<UserDefaults> &standardSlot()
{
    static std::unique_ptr<UserDefaults> slot;
    return slot;
}

const char kHex[] = "0123456789ABCDEF";

// The store holds a few short texts and one small JSON document: a file far past this is not one
// it wrote, and reading it whole would hold the window and memory for seconds.
constexpr qint64 kMaxFileBytes = 1024 * 1024;

// A temporary file of a write or a read that never finished (the app was killed meanwhile): the
// store's name, "." and six random letters or digits (a write; told from a word by a capital or a
// digit among them), or ".read-" and six (a mended read).
bool isLeftoverOf(const QString &name, const QString &store)
{
    if (!name.startsWith(store + QLatin1Char('.')))
        return false;
    QStringView rest = QStringView(name).mid(store.size() + 1);
    bool marked = false;
    if (rest.startsWith(QLatin1String("read-"))) {
        rest = rest.mid(5);
        marked = true;
    }
    if (rest.size() != 6)
        return false;
    for (const QChar c : rest) {
        const bool lower = c >= QLatin1Char('a') && c <= QLatin1Char('z');
        const bool upperOrDigit =
            (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || (c >= QLatin1Char('0') && c <= QLatin1Char('9'));
        if (!lower && !upperOrDigit)
            return false;
        marked = marked || upperOrDigit;
    }
    return marked;
}

// True when a value's quotes are not closed on its own line: the file was cut inside the value
// (QSettings would read the lines after it as part of it).
bool hasOpenQuote(const QByteArray &value)
{
    bool quoted = false;
    for (qsizetype i = 0; i < value.size(); ++i) {
        const char c = value.at(i);
        if (c == '\\')
            ++i; // an escaped character, quote included, in or out of quotes
        else if (c == '"')
            quoted = !quoted;
    }
    return quoted;
}

bool isHexDigit(char16_t c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Keys as QSettings writes them in an INI file: letters, digits, "_", "-" and "." as they are, "/"
// as "\", other characters as %XX or %UXXXX.
QByteArray escapedKey(const QString &key)
{
    QByteArray out;
    for (const QChar qc : key) {
        const char16_t c = qc.unicode();
        if (c == '/') {
            out += '\\';
        } else if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
                   c == '.') {
            out += char(c);
        } else if (c <= 0xFF) {
            out += '%';
            out += kHex[c / 16];
            out += kHex[c % 16];
        } else {
            out += "%U";
            for (int shift = 12; shift >= 0; shift -= 4)
                out += kHex[(c >> shift) & 0xF];
        }
    }
    return out;
}

QString unescapedKey(const QByteArray &raw)
{
    QString out;
    for (qsizetype i = 0; i < raw.size(); ++i) {
        const char c = raw.at(i);
        if (c == '\\') {
            out += QLatin1Char('/');
        } else if (c == '%' && i + 5 < raw.size() && raw.at(i + 1) == 'U') {
            bool ok = false;
            const uint code = raw.mid(i + 2, 4).toUInt(&ok, 16);
            if (!ok)
                return {};
            out += QChar(char16_t(code));
            i += 5;
        } else if (c == '%' && i + 2 < raw.size()) {
            bool ok = false;
            const uint code = raw.mid(i + 1, 2).toUInt(&ok, 16);
            if (!ok)
                return {};
            out += QChar(char16_t(code));
            i += 2;
        } else {
            out += QLatin1Char(c);
        }
    }
    return out;
}

// A text value as QSettings reads it back unchanged: always quoted (so commas, "=" and ";" stay
// data and spaces at either end are kept), a leading "@" doubled, quotes, backslashes and control
// characters escaped, everything else as UTF-8.
QByteArray escapedValue(const QString &value)
{
    QString text = value;
    if (text.startsWith(QLatin1Char('@')))
        text.prepend(QLatin1Char('@'));
    QByteArray out = "\"";
    bool afterHexEscape = false;
    const QByteArray utf8 = text.toUtf8();
    for (const char byte : utf8) {
        const auto c = static_cast<unsigned char>(byte);
        // A hex escape swallows every hex digit after it: escape a digit that follows one too.
        if (afterHexEscape && isHexDigit(c)) {
            out += "\\x";
            out += kHex[c / 16];
            out += kHex[c % 16];
            continue;
        }
        afterHexEscape = false;
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (c < 0x20 || c == 0x7F) {
                out += "\\x";
                out += kHex[c / 16];
                out += kHex[c % 16];
                afterHexEscape = true;
            } else {
                out += char(c);
            }
        }
    }
    out += '"';
    return out;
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

UserDefaults::UserDefaults(const QString &filePath) : m_path(filePath), m_queue(std::make_unique<QObject>())
{
    load();
}

UserDefaults::~UserDefaults()
{
    if (m_dirty)
        write();
}

void UserDefaults::addNotice(Notice notice)
{
    m_notices.append(notice);
    NotificationCenter::defaultCenter().postNotificationName(QString::fromLatin1(KNotificationUserDefaultsNotice));
}

QList<UserDefaults::Notice> UserDefaults::takeNotices()
{
    return std::exchange(m_notices, {});
}

void UserDefaults::giveUp(const QString &why)
{
    if (!m_usable)
        return;
    m_usable = false;
    qCWarning(lcDefaults, "settings file %s cannot be used (%s); settings are kept for this run only",
              qPrintable(m_path), qPrintable(why));
    addNotice(Notice::CannotUse);
}

// Beside the store, never over an earlier copy: the first damage is often the telling one.
QString UserDefaults::freeDamagedName() const
{
    QString copy = m_path + QStringLiteral(".damaged");
    for (int n = 2; QFileInfo::exists(copy) && n < 1000; ++n)
        copy = m_path + QStringLiteral(".damaged-%1").arg(n);
    return copy;
}

void UserDefaults::removeLeftovers()
{
    const QFileInfo store(m_path);
    const QString name = store.fileName();
    const QStringList candidates = store.dir().entryList({name + QStringLiteral(".*")}, QDir::Files | QDir::Hidden);
    for (const QString &candidate : candidates) {
        if (isLeftoverOf(candidate, name))
            QFile::remove(store.dir().filePath(candidate));
    }
}

void UserDefaults::setAsideTooLarge(qint64 size)
{
    const QString aside = freeDamagedName();
    if (!QFile::rename(m_path, aside)) {
        giveUp(QStringLiteral("%1 bytes, and it cannot be set aside").arg(size));
        return;
    }
    m_damagedCopy = aside;
    qCWarning(lcDefaults, "settings file %s is damaged (%lld bytes, far more than it ever holds); not read, kept as %s",
              qPrintable(m_path), size, qPrintable(aside));
    addNotice(Notice::Damaged);
    m_dirty = true;
    write();
}

void UserDefaults::keepDamagedCopy(const QByteArray &bytes, const QString &why)
{
    const QString copy = freeDamagedName();
    QFile file(copy);
    const bool made = !QFileInfo::exists(copy) && file.open(QIODevice::WriteOnly | QIODevice::NewOnly);
    if (made && file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) &&
        file.write(bytes) == bytes.size() && file.flush()) {
        file.close();
        m_damagedCopy = copy;
    } else if (made) {
        // A part of a copy is no copy (a full disk); closing may fail again, the name goes anyway.
        file.close();
        QFile::remove(copy);
    }
    qCWarning(lcDefaults, "settings file %s is damaged (%s); read what could be read, %s", qPrintable(m_path),
              qPrintable(why),
              m_damagedCopy.isEmpty() ? "no copy could be kept"
                                      : qPrintable(QStringLiteral("the damaged file is kept as ") + m_damagedCopy));
    addNotice(Notice::Damaged);
}

void UserDefaults::load()
{
    removeLeftovers();
    const QFileInfo info(m_path);
    if (!info.exists())
        return;
    if (!info.isFile()) {
        giveUp(QStringLiteral("not a file"));
        return;
    }
    if (info.size() > kMaxFileBytes) {
        setAsideTooLarge(info.size());
        return;
    }
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly)) {
        giveUp(file.errorString());
        return;
    }
    const QByteArray bytes = file.readAll();
    file.close();

    // QSettings reads what it can; the raw lines keep what it cannot. Lines that would mislead it
    // (a section header without its bracket hides every key after it; a quote left open swallows
    // the lines after it into one value) are mended or left out first.
    QStringList damage;
    if (bytes.isEmpty())
        damage << QStringLiteral("empty"); // this store always writes at least its section header
    if (bytes.contains('\0'))
        damage << QStringLiteral("zero bytes");
    QByteArray sound;
    QMap<QString, KeptLine> rawLines;
    QByteArray section = "General";
    for (const QByteArray &rawLine : bytes.split('\n')) {
        const QByteArray line = rawLine.trimmed();
        if (line.isEmpty() || line.startsWith(';') || line.startsWith('#')) {
            sound += rawLine + '\n';
            continue;
        }
        if (line.startsWith('[')) {
            QByteArray name = line.mid(1);
            if (name.endsWith(']')) {
                name.chop(1);
            } else {
                damage << QStringLiteral("section header without its bracket");
            }
            section = name.trimmed();
            sound += '[' + section + "]\n";
            continue;
        }
        const qsizetype eq = line.indexOf('=');
        if (eq <= 0) {
            damage << QStringLiteral("a line that is no setting");
            continue;
        }
        if (hasOpenQuote(line.mid(eq + 1))) {
            damage << QStringLiteral("value cut short: %1").arg(QString::fromUtf8(line.left(eq)));
            continue;
        }
        sound += line + '\n';
        QString key = unescapedKey(line.left(eq).trimmed());
        if (key.isEmpty())
            continue;
        if (section.compare("General", Qt::CaseInsensitive) != 0)
            key = unescapedKey(section) + QLatin1Char('/') + key;
        rawLines.insert(key, KeptLine{section, line});
    }

    // A mended file is read from a private temporary copy of the sound lines: beside the store, or
    // in the temporary folder when the store's disk is full. Failing both, QSettings reads the file
    // as it is (it still finds most keys).
    QString readFrom = m_path;
    std::unique_ptr<QTemporaryFile> mended;
    if (!damage.isEmpty()) {
        for (const QString &pattern :
             {m_path + QStringLiteral(".read-XXXXXX"), QDir::tempPath() + QStringLiteral("/nomvara-read-XXXXXX")}) {
            auto candidate = std::make_unique<QTemporaryFile>(pattern);
            if (candidate->open() && candidate->write(sound) == sound.size() && candidate->flush()) {
                mended = std::move(candidate);
                readFrom = mended->fileName();
                break;
            }
        }
    }

    QSettings settings(readFrom, QSettings::IniFormat);
    if (settings.status() != QSettings::NoError)
        damage << QStringLiteral("not readable as settings");
    const QStringList keys = settings.allKeys();
    for (const QString &key : keys) {
        const QVariant value = settings.value(key);
        if (value.typeId() == QMetaType::QString) {
            m_values.insert(key, value.toString());
        } else if (value.typeId() == QMetaType::QStringList) {
            // A hand-edited value with bare commas reads back as a list; keep its text.
            m_values.insert(key, value.toStringList().join(QLatin1Char(',')));
        } else {
            // Not a text (or not readable at all): answer what it reads as, write it back as it was.
            m_values.insert(key, value.toString());
            if (rawLines.contains(key))
                m_kept.insert(key, rawLines.value(key));
        }
    }
    if (damage.isEmpty())
        return;
    damage.removeDuplicates();
    keepDamagedCopy(bytes, damage.join(QStringLiteral("; ")));
    // Written again whole, so the next start reads a sound file; only once the damaged one is safe.
    if (!m_damagedCopy.isEmpty()) {
        m_dirty = true;
        write();
    }
}

QString UserDefaults::stringForKey(const QString &key) const
{
    return m_values.value(key);
}

bool UserDefaults::hasObjectForKey(const QString &key) const
{
    return m_values.contains(key);
}

void UserDefaults::setObject(const QString &value, const QString &key)
{
    if (key.isEmpty())
        return;
    m_kept.remove(key);
    m_values.insert(key, value);
    changed();
}

void UserDefaults::removeObjectForKey(const QString &key)
{
    m_kept.remove(key);
    if (m_values.remove(key) > 0)
        changed();
}

QString UserDefaults::value(StoredKey key) const
{
    const auto it = m_values.constFind(StoredKeys::name(key));
    return it != m_values.cend() ? *it : QString::fromLatin1(StoredKeys::entry(key).defaultValue);
}

bool UserDefaults::isOn(StoredKey key) const
{
    Q_ASSERT(StoredKeys::entry(key).type == StoredKeys::Type::Flag);
    return value(key) == QLatin1String("1");
}

bool UserDefaults::contains(StoredKey key) const
{
    return hasObjectForKey(StoredKeys::name(key));
}

void UserDefaults::setValue(StoredKey key, const QString &value)
{
    setObject(value, StoredKeys::name(key));
}

void UserDefaults::setOn(StoredKey key)
{
    Q_ASSERT(StoredKeys::entry(key).type == StoredKeys::Type::Flag);
    setObject(QStringLiteral("1"), StoredKeys::name(key));
}

void UserDefaults::remove(StoredKey key)
{
    removeObjectForKey(StoredKeys::name(key));
}

QMap<QString, QString> UserDefaults::dictionaryRepresentation() const
{
    return m_values;
}

void UserDefaults::replaceAll(const QMap<QString, QString> &values)
{
    m_values.clear();
    m_kept.clear();
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        if (!it.key().isEmpty())
            m_values.insert(it.key(), it.value());
    }
    // One write, at once: a crash leaves either the old or the new store (written through a
    // temporary file that replaces it).
    m_dirty = true;
    write();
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

void UserDefaults::changed()
{
    m_dirty = true;
    if (!m_usable)
        return;
    QCoreApplication *app = QCoreApplication::instance();
    if (!app) {
        write();
        return;
    }
    if (m_writeQueued)
        return;
    m_writeQueued = true;
    // m_queue lives in the thread that made the store; the write runs there, after the batch.
    QMetaObject::invokeMethod(
        m_queue.get(), [this] { synchronize(); }, Qt::QueuedConnection);
}

void UserDefaults::synchronize()
{
    m_writeQueued = false;
    if (m_dirty)
        write();
}

bool UserDefaults::write()
{
    if (!m_usable)
        return false;
    QByteArray general = "[General]\n";
    QMap<QByteArray, QByteArray> otherSections;
    for (auto it = m_values.cbegin(); it != m_values.cend(); ++it) {
        const auto kept = m_kept.constFind(it.key());
        if (kept != m_kept.cend()) {
            if (kept->section.compare("General", Qt::CaseInsensitive) == 0)
                general += kept->line + '\n';
            else
                otherSections[kept->section] += kept->line + '\n';
            continue;
        }
        general += escapedKey(it.key()) + '=' + escapedValue(it.value()) + '\n';
    }
    QByteArray bytes = general;
    for (auto it = otherSections.cbegin(); it != otherSections.cend(); ++it)
        bytes += "\n[" + it.key() + "]\n" + it.value();

    const QFileInfo info(m_path);
    if (info.exists() && !info.isFile()) {
        giveUp(QStringLiteral("not a file"));
        return false;
    }
    QSaveFile file(m_path);
    // The final flush is checked here: commit() would rename a short file over the old one when
    // the disk is full.
    bool written = file.open(QIODevice::WriteOnly) &&
                   file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) &&
                   file.write(bytes) == bytes.size() && file.flush() && file.error() == QFileDevice::NoError;
    if (written) {
        written = file.commit();
    } else {
        file.cancelWriting();
    }
    if (!written) {
        // The old file stays; the values live on in memory and the next change tries again.
        if (!m_writeFailing) {
            m_writeFailing = true;
            qCWarning(lcDefaults, "settings file %s cannot be saved (%s); changes are kept for this run only",
                      qPrintable(m_path), qPrintable(file.errorString()));
            addNotice(Notice::CannotSave);
        }
        return false;
    }
    m_writeFailing = false;
    m_dirty = false;
    return true;
}

QString UserDefaults::filePath() const
{
    return QFileInfo(m_path).absoluteFilePath();
}
