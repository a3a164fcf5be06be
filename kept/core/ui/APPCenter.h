#pragma once

#include "core/AppBaseModel.h"
#include "kept/core/ConfigModel.h"

#include <QString>
#include <mutex>
#include <optional>

// Answers about the device and the app, and loads the configuration record from the property
// list "Config.plist" among the app's resources (none ships; a build may add one). Thread-safe.
class APPCenter : public AppBaseModel
{
public:
    // The one instance, created on first use.
    static APPCenter &sharedAPPCenter();

    // A centre reading its configuration from another file (tests, tools).
    explicit APPCenter(const QString &configPath = QStringLiteral(":/Config.plist"));

    // The record, loaded from the file on first read; empty when the file is missing or
    // unreadable, in which case every later read tries again.
    std::optional<ConfigModel> appConfig();
    void setAppConfig(const std::optional<ConfigModel> &config);

    QString deviceName() const;
    QString deviceVersion() const;
    QString deviceModel() const;
    // AppCode of the configuration; empty when there is none.
    std::optional<QString> appKey();
    QString appName() const;
    QString appVersion() const;
    QString appBuild() const;
    QString bundleIdentifier() const;
    QString runtimeVersion() const { return QString(); }
    QString URLScheme() const { return QString(); }
    QString patchVersion() const { return QString(); }

    // The model name of a hardware identifier; unknown identifiers come back unchanged.
    static QString modelNameForIdentifier(const QString &identifier);
    // The flat dictionary the record is mapped from: the sections in their fixed order (a later
    // section wins), plus AssociatedDomains.
    static QVariantMap flattenConfig(const QVariantMap &plist);

private:
    QString m_configPath;
    std::mutex m_mutex;
    std::optional<ConfigModel> m_appConfig;
};
