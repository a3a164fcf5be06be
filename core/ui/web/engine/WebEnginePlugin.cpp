/*
 * Answers each request with a new EngineWebPageView and keeps no hold on it; a parent, when given,
 * owns the page.
 */
#include "core/ui/web/engine/WebEnginePlugin.h"

#include "core/ui/web/engine/EngineWebPageView.h"

WebPageView *WebEnginePlugin::createWebPageView(QWidget *parent, const QStringList &messageNames,
                                                const QString &handlersScript, const QColor &background)
{
    return new EngineWebPageView(parent, messageNames, handlersScript, background);
}
