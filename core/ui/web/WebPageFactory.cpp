/*
 * Picks the place for each new page when it is asked for; of the two paths, only the in-process
 * one can return null.
 */
#include "core/ui/web/WebPageFactory.h"

#include "core/ui/web/HostedWebPageView.h"
#include "core/ui/web/WebEngineLoader.h"

WebPageView *WebPageFactory::create(QWidget *parent, const QStringList &messageNames, const QString &handlersScript,
                                    const QColor &background)
{
    if (HostedWebPageView::wanted())
        return new HostedWebPageView(parent, messageNames, handlersScript, background);
    return WebEngineLoader::createWebPageView(parent, messageNames, handlersScript, background);
}
