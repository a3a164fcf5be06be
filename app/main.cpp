#include "app/AppDelegate.h"
#include "app/Translations.h"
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
        if (UrlEntryServer::sendToRunningInstance(incoming))
            return 0;
    }

    AppDelegate delegate;
    UrlEntryServer urlEntry;
    if (!urlEntry.listen())
        qWarning("nomvara: incoming URLs are not available (%s)", qPrintable(UrlEntryServer::socketName()));
    QObject::connect(&urlEntry, &UrlEntryServer::urlReceived, &delegate, &AppDelegate::handleIncomingUrl);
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
