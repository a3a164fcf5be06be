#pragma once

#include <QString>

// Settings of the build (see cmake/Settings.cmake) with their run-time overrides from the
// environment variable of the same name. Read on every call so a test can change them.
class AppSettings final
{
public:
    AppSettings() = delete;

    // Folder of the user defaults, the device-id file and caches: $NOMVARA_HOME, else the
    // platform's app-data folder. Created when missing.
    static QString homeDirectory();

    // Service base addresses, without a trailing "/" (callers append paths that start with "/").
    static QString dataUrl();       // NOMVARA_DATA_URL
    static QString accountUrl();    // NOMVARA_ACCOUNT_URL
    static QString agreementUrl();  // NOMVARA_AGREEMENT_URL
    static QString agreement2Url(); // NOMVARA_AGREEMENT2_URL

    static QString appVersion();   // short version text sent as version/appVersion
    static QString accountAppId(); // app_id header of the account service
    static QString universalLink();

    // The environment value when set and not empty, else the build's value.
    static QString value(const char *envName, const char *buildValue);
};
