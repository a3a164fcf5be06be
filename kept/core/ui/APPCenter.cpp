/*
 * Supplies the app's configuration and describes the app and the device it runs on. appConfig()
 * reads the property list on first need, flattens its sections, builds a ConfigModel and keeps it
 * for later calls; appKey() goes through it. The kept record is the state guarded by the mutex,
 * and callers receive copies. The remaining methods query Qt, AppSettings or uname() anew and hold
 * nothing, apart from the fixed table of model names.
 */
#include "kept/core/ui/APPCenter.h"

#include "core/AppSettings.h"
#include "kept/core/PlistReader.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QHash>
#include <QSysInfo>

#include <sys/utsname.h>

APPCenter &APPCenter::sharedAPPCenter()
{
    // Built on the first call; the language makes this initialization thread-safe.
    static APPCenter instance;
    return instance;
}

APPCenter::APPCenter(const QString &configPath) : m_configPath(configPath) {}

QVariantMap APPCenter::flattenConfig(const QVariantMap &plist)
{
    QVariantMap flat;
    // The sections share one flat namespace, so a key found in two of them takes the value from
    // the later section in this order. Top-level entries outside these sections, apart from
    // AssociatedDomains, are dropped.
    for (const char *section : {"AppInfor", "CloudPush", "MapCenter", "WeChat", "GeoSearch"}) {
        const QVariant value = plist.value(QLatin1String(section));
        // A missing section gives an invalid value and is skipped like one of the wrong type.
        if (value.typeId() != QMetaType::QVariantMap)
            continue;
        const QVariantMap entries = value.toMap();
        for (auto it = entries.cbegin(); it != entries.cend(); ++it)
            flat.insert(it.key(), it.value());
    }
    const QVariant domains = plist.value(QStringLiteral("AssociatedDomains"));
    // Inserted last and unconditionally, so the key is present even if the file lacks it, and it
    // overrides an entry of that name from a section.
    flat.insert(QStringLiteral("AssociatedDomains"),
                domains.typeId() == QMetaType::QVariantList ? domains.toList() : QVariantList());
    return flat;
}

std::optional<ConfigModel> APPCenter::appConfig()
{
    // Held during the file read too, so threads asking at the same time do not parse the file
    // twice.
    std::lock_guard lock(m_mutex);
    if (!m_appConfig) {
        // Errors are not logged: the file holds secrets and a parse error could quote them.
        const QVariant plist = PlistReader::readFile(m_configPath);
        // When reading fails or the root is not a dictionary, nothing is kept: this call returns
        // an empty optional and the next one tries the file again.
        if (plist.typeId() == QMetaType::QVariantMap)
            m_appConfig = ConfigModel::initWithDict(flattenConfig(plist.toMap()));
    }
    return m_appConfig;
}

// Replaces the kept record; passing an empty optional makes the next appConfig() read the file
// again.
void APPCenter::setAppConfig(const std::optional<ConfigModel> &config)
{
    std::lock_guard lock(m_mutex);
    m_appConfig = config;
}

QString APPCenter::deviceName() const
{
    return QSysInfo::machineHostName();
}

QString APPCenter::deviceVersion() const
{
    return QSysInfo::productVersion();
}

QString APPCenter::deviceModel() const
{
    struct utsname info
    {
    };
    if (uname(&info) != 0)
        return QString();
    // The machine field is a hardware name such as "iPhone10,3", which the table turns into
    // "iPhone X".
    return modelNameForIdentifier(QString::fromLocal8Bit(info.machine));
}

// Two kinds of absence: no optional value when the configuration could not be read, and an empty
// text when it was read but has no AppCode.
std::optional<QString> APPCenter::appKey()
{
    const std::optional<ConfigModel> config = appConfig();
    if (!config)
        return std::nullopt;
    return config->AppCode;
}

QString APPCenter::appName() const
{
    const QString display = QGuiApplication::applicationDisplayName();
    return display.isEmpty() ? QCoreApplication::applicationName() : display;
}

QString APPCenter::appVersion() const
{
    return AppSettings::appVersion();
}

QString APPCenter::appBuild() const
{
    const QString build = QCoreApplication::applicationVersion();
    // Falls back to the same text as appVersion() when Qt has no application version set.
    return build.isEmpty() ? AppSettings::appVersion() : build;
}

QString APPCenter::bundleIdentifier() const
{
    const QString domain = QCoreApplication::organizationDomain();
    const QString name = QCoreApplication::applicationName();
    // The domain is used in the order it was set, not reversed: domain "a.b" and name "c" give
    // "a.b.c".
    return domain.isEmpty() ? name : domain + QLatin1Char('.') + name;
}

QString APPCenter::modelNameForIdentifier(const QString &identifier)
{
    // The lambda runs once, on the first call; afterwards the table is only read.
    static const QHash<QString, QString> table = [] {
        QHash<QString, QString> names;
        // Several identifiers may share one name, so a name cannot be turned back into a single
        // identifier.
        const auto add = [&names](std::initializer_list<const char *> ids, const char *model) {
            for (const char *id : ids)
                names.insert(QLatin1String(id), QLatin1String(model));
        };
        add({"iPhone3,1", "iPhone3,2", "iPhone3,3"}, "iPhone 4");
        add({"iPhone4,1"}, "iPhone 4S");
        add({"iPhone5,1"}, "iPhone 5");
        add({"iPhone5,2"}, "iPhone 5 (GSM+CDMA)");
        add({"iPhone5,3"}, "iPhone 5c (GSM)");
        add({"iPhone5,4"}, "iPhone 5c (GSM+CDMA)");
        add({"iPhone6,1"}, "iPhone 5s (GSM)");
        add({"iPhone6,2"}, "iPhone 5s (GSM+CDMA)");
        add({"iPhone7,1"}, "iPhone 6 Plus");
        add({"iPhone7,2"}, "iPhone 6");
        add({"iPhone8,1"}, "iPhone 6s");
        add({"iPhone8,2"}, "iPhone 6s Plus");
        add({"iPhone8,4"}, "iPhone SE");
        add({"iPhone9,1", "iPhone9,3"}, "iPhone 7");
        add({"iPhone9,2", "iPhone9,4"}, "iPhone 7 Plus");
        // The names are returned exactly as written, underscores included, so code comparing them
        // must use this spelling.
        add({"iPhone10,1", "iPhone10,4"}, "iPhone_8");
        add({"iPhone10,2", "iPhone10,5"}, "iPhone_8_Plus");
        add({"iPhone10,3", "iPhone10,6"}, "iPhone X");
        add({"iPhone11,8"}, "iPhone XR");
        add({"iPhone11,2"}, "iPhone XS");
        add({"iPhone11,4", "iPhone11,6"}, "iPhone XS Max");
        add({"iPod1,1"}, "iPod Touch 1G");
        add({"iPod2,1"}, "iPod Touch 2G");
        add({"iPod3,1"}, "iPod Touch 3G");
        add({"iPod4,1"}, "iPod Touch 4G");
        add({"iPod5,1"}, "iPod Touch (5 Gen)");
        add({"iPad1,1"}, "iPad");
        add({"iPad1,2"}, "iPad 3G");
        add({"iPad2,1"}, "iPad 2 (WiFi)");
        add({"iPad2,2", "iPad2,4"}, "iPad 2");
        add({"iPad2,3"}, "iPad 2 (CDMA)");
        add({"iPad2,5"}, "iPad Mini (WiFi)");
        add({"iPad2,6"}, "iPad Mini");
        add({"iPad2,7"}, "iPad Mini (GSM+CDMA)");
        add({"iPad3,1"}, "iPad 3 (WiFi)");
        add({"iPad3,2"}, "iPad 3 (GSM+CDMA)");
        add({"iPad3,3"}, "iPad 3");
        add({"iPad3,4"}, "iPad 4 (WiFi)");
        add({"iPad3,5"}, "iPad 4");
        add({"iPad3,6"}, "iPad 4 (GSM+CDMA)");
        add({"iPad4,1"}, "iPad Air (WiFi)");
        add({"iPad4,2"}, "iPad Air (Cellular)");
        add({"iPad4,4"}, "iPad Mini 2 (WiFi)");
        add({"iPad4,5"}, "iPad Mini 2 (Cellular)");
        add({"iPad4,6"}, "iPad Mini 2");
        add({"iPad4,7", "iPad4,8", "iPad4,9"}, "iPad Mini 3");
        add({"iPad5,1"}, "iPad Mini 4 (WiFi)");
        add({"iPad5,2"}, "iPad Mini 4 (LTE)");
        add({"iPad5,3", "iPad5,4"}, "iPad Air 2");
        add({"iPad6,3", "iPad6,4"}, "iPad Pro 9.7");
        add({"iPad6,7", "iPad6,8"}, "iPad Pro 12.9");
        add({"AppleTV2,1"}, "Apple TV 2");
        add({"AppleTV3,1", "AppleTV3,2"}, "Apple TV 3");
        add({"AppleTV5,3"}, "Apple TV 4");
        // These are processor names, so any machine where uname() reports "x86_64" is called
        // "Simulator".
        add({"i386", "x86_64"}, "Simulator");
        return names;
    }();
    // An unlisted identifier is returned unchanged: "iPhone12,1" stays "iPhone12,1". New models
    // therefore still give a usable text before they are added.
    return table.value(identifier, identifier);
}
