#pragma once

#include "app/AppDelegate.h"
#include "app/PlaceholderViewController.h"
#include "core/ui/ScreenNames.h"
#include "core/ui/ScreenRegistry.h"
#include "platform/ui/Animation.h"

#include <QList>
#include <QPair>
#include <QStringList>
#include <QVariantMap>

// Replaces the feature screens the shell opens with placeholders that remember their arguments, so
// the shell's tests see exactly what was opened and no feature screen sends requests of its own.
struct OpenedScreens
{
    static QList<QPair<QString, QVariantMap>> &log()
    {
        static QList<QPair<QString, QVariantMap>> opened;
        return opened;
    }

    static void install()
    {
        using namespace ScreenNames;
        const QStringList names = {
            HomeViewController,        DataViewController,    RecordViewController, WeightViewController,
            MeViewController,          NomvaraViewController, IDFViewController,    LeadTheProblemViewController,
            leadResultsViewController, WebViewController};
        for (const QString &name : names)
            ScreenRegistry::shared().add(name, [name](const QVariantMap &args) -> ViewController * {
                log().append({name, args});
                return new PlaceholderViewController(name);
            });
    }

    static int count(const QString &name)
    {
        int n = 0;
        for (const auto &entry : log())
            n += entry.first == name ? 1 : 0;
        return n;
    }

    static QVariantMap lastArgs(const QString &name)
    {
        for (auto it = log().crbegin(); it != log().crend(); ++it)
            if (it->first == name)
                return it->second;
        return {};
    }
};

// The shell as its tests drive it: animations off, the app's screens registered and the feature
// screens it opens replaced by placeholders.
inline void setUpShellScreens()
{
    Animation::setEnabled(false);
    AppDelegate::registerScreens();
    OpenedScreens::install();
}

// Both services at a port where nothing answers: requests fail at once.
inline void pointServicesAtAClosedPort()
{
    qputenv("NOMVARA_DATA_URL", "http://127.0.0.1:1");
    qputenv("NOMVARA_ACCOUNT_URL", "http://127.0.0.1:1");
}
