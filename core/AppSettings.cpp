#include "core/AppSettings.h"

#include "BuildSettings.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QSet>
#include <QStandardPaths>

#include <sys/stat.h>

namespace {
constexpr QFileDevice::Permissions kOwnerOnlyFolder =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
constexpr QFileDevice::Permissions kOwnerOnlyFile = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// The folder holds the account identifier: only its owner may list or read anything in it. Links
// are left alone (never followed), so the folder cannot be used to change another file's mode.
void tighten(const QString &folder)
{
    QFileInfo info(folder);
    if (info.isSymLink() || !info.isDir())
        return;
    QFile::setPermissions(folder, kOwnerOnlyFolder);
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    while (it.hasNext()) {
        const QString path = it.next();
        struct stat st
        {
        };
        if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
            continue;
        if (S_ISREG(st.st_mode))
            QFile::setPermissions(path, kOwnerOnlyFile);
        else if (S_ISDIR(st.st_mode))
            tighten(path);
    }
}

QString withoutTrailingSlash(QString url)
{
    while (url.endsWith(QLatin1Char('/')))
        url.chop(1);
    return url;
}
} // namespace

QString AppSettings::value(const char *envName, const char *buildValue)
{
    const QString fromEnv = qEnvironmentVariable(envName).trimmed();
    return fromEnv.isEmpty() ? QString::fromUtf8(buildValue) : fromEnv;
}

QString AppSettings::homeDirectory()
{
    QString dir = qEnvironmentVariable("NOMVARA_HOME");
    if (dir.isEmpty())
        dir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (dir.isEmpty())
        dir = QDir::homePath() + QStringLiteral("/.nomvara");
    const QString absolute = QDir(dir).absolutePath();
    // Made private, and once per run everything already in it is made private too (earlier
    // versions left the folder and its files readable by every user of the machine).
    static QMutex mutex;
    static QSet<QString> tightened;
    QMutexLocker lock(&mutex);
    if (!tightened.contains(absolute)) {
        if (!QFileInfo::exists(absolute)) {
            QDir().mkpath(QFileInfo(absolute).path());
            ::mkdir(QFile::encodeName(absolute).constData(), 0700);
        }
        tighten(absolute);
        tightened.insert(absolute);
    }
    return absolute;
}

QString AppSettings::dataUrl()
{
    return withoutTrailingSlash(value("NOMVARA_DATA_URL", BuildSettings::dataUrl));
}

QString AppSettings::accountUrl()
{
    return withoutTrailingSlash(value("NOMVARA_ACCOUNT_URL", BuildSettings::accountUrl));
}

QString AppSettings::agreementUrl()
{
    return withoutTrailingSlash(value("NOMVARA_AGREEMENT_URL", BuildSettings::agreementUrl));
}

QString AppSettings::agreement2Url()
{
    return withoutTrailingSlash(value("NOMVARA_AGREEMENT2_URL", BuildSettings::agreement2Url));
}

QString AppSettings::appVersion()
{
    return QString::fromUtf8(BuildSettings::appVersion);
}

QString AppSettings::accountAppId()
{
    return QString::fromUtf8(BuildSettings::accountAppId);
}

QString AppSettings::universalLink()
{
    return QString::fromUtf8(BuildSettings::universalLink);
}
