/*
 * Builds the two agreement addresses and turns checked addresses into web page screens. webPage()
 * is the gate: isWebAddress() has to accept the text before the screen registry is asked for a
 * screen, so callers must be ready for null.
 */
#include "account/AccountLinks.h"

#include "core/AppSettings.h"
#include "core/ui/ScreenNames.h"
#include "core/ui/ScreenRegistry.h"

#include <QUrl>

QString AccountLinks::userAgreementUrl()
{
    return AppSettings::agreementUrl() + QStringLiteral("/web/#/p/88d7dee5c882d0b79e04fee757ffcdb0");
}

QString AccountLinks::privacyPolicyUrl()
{
    return AppSettings::agreementUrl() + QStringLiteral("/web/#/p/3f516ef82a89fa0320b6873ed501489e");
}

bool AccountLinks::isWebAddress(const QString &text)
{
    const QString trimmed = text.trimmed();
    // Surrounding blanks are refused, not trimmed away, because webPage() passes on the text it
    // was given and not the trimmed copy.
    if (trimmed.isEmpty() || trimmed != text)
        return false;
    const QUrl url(trimmed, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    // Text without a scheme fails the scheme test, and a scheme followed by no host fails the last
    // one.
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")) &&
           !url.host().isEmpty();
}

ViewController *AccountLinks::webPage(const QString &url, const QString &title)
{
    if (!isWebAddress(url))
        return nullptr;
    return ScreenRegistry::shared().create(ScreenNames::WebViewController,
                                           {{QStringLiteral("url"), url}, {QStringLiteral("titleStr"), title}});
}
