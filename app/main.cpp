#include "app/AppDelegate.h"
#include "app/SingleInstance.h"
#include "app/Translations.h"
#include "core/AppSettings.h"
#include "core/ui/StartupTrace.h"
#include "platform/services/UrlEntryServer.h"
#include "platform/ui/Fonts.h"

#include <QApplication>
#include <QTimer>
#include <QUrl>

int main(int argc, char *argv[])
{
    StartupTrace::begin();
    QApplication app(argc, argv);
    Translations::install(app);
    StartupTrace::install();
    QCoreApplication::setOrganizationName(QStringLiteral("Nomvara"));
    QCoreApplication::setApplicationName(QStringLiteral("Nomvara"));
    QApplication::setFont(Fonts::regular(14));

    // "nomvara <url>": hand the URL to the running instance, as a phone hands a URL to its app.
    const QStringList args = QCoreApplication::arguments();
    QUrl incoming;
    if (args.size() > 1) {
        incoming = QUrl(args.at(1), QUrl::StrictMode);
        if (!incoming.isValid() || incoming.scheme().isEmpty()) {
            fprintf(stderr, "nomvara: not a URL: %s\n", qPrintable(args.at(1)));
            return 2;
        }
    }

    // One running copy per app folder: a second one would keep a store of its own.
    const QString home = AppSettings::homeDirectory();
    SingleInstance instance(home);
    switch (instance.lock()) {
    case SingleInstance::Lock::Taken:
        break;
    case SingleInstance::Lock::HeldElsewhere:
        if (SingleInstance::handToRunningCopy(incoming) == SingleInstance::HandOver::Delivered)
            return 0;
        fprintf(stderr, "nomvara: another copy is running on %s and does not answer; not starting a second one\n",
                qPrintable(home));
        return 3;
    case SingleInstance::Lock::Unavailable:
        // No room for the lock file (a full disk) must not keep the app from starting; a copy that
        // listens still gets the hand-over.
        if (SingleInstance::handToRunningCopy(incoming, 300) == SingleInstance::HandOver::Delivered)
            return 0;
        qWarning("nomvara: cannot lock %s; another copy started now would not be noticed", qPrintable(home));
        break;
    }

    // Listening before anything else, so a second start finds this one as soon as it can.
    UrlEntryServer urlEntry;
    if (!urlEntry.listen())
        qWarning("nomvara: incoming URLs are not available (%s)", qPrintable(UrlEntryServer::socketName()));
    AppDelegate delegate;
    QObject::connect(&urlEntry, &UrlEntryServer::urlReceived, &delegate, &AppDelegate::handleIncomingUrl);
    QObject::connect(&urlEntry, &UrlEntryServer::showRequested, &delegate, &AppDelegate::bringToFront);
    delegate.didFinishLaunchingWithOptions({});
    // Started with a URL and no running instance: this instance takes it once it stands.
    if (incoming.isValid())
        QTimer::singleShot(0, &delegate, [&delegate, incoming] { delegate.handleIncomingUrl(incoming); });

    bool ok = false;
    const int seconds = qEnvironmentVariableIntValue("NOMVARA_RUN_SECONDS", &ok);
    if (ok && seconds > 0)
        QTimer::singleShot(seconds * 1000, &app, &QCoreApplication::quit);
    return app.exec();
}
