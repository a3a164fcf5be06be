#include "core/AppSettings.h"

#include "BuildSettings.h"

#include <QDir>
#include <QStandardPaths>

namespace {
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
    QDir().mkpath(dir);
    return QDir(dir).absolutePath();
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
