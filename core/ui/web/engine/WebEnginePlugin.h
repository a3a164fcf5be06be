/*
 * Makes the page factory reachable as a Qt plugin: Q_INTERFACES is what lets the loader's
 * qobject_cast from the plugin's root object to WebEngineFactory succeed.
 */
#pragma once

#include "core/ui/web/WebPageView.h"

#include <QObject>

// Entry of the web engine plugin.
class WebEnginePlugin final : public QObject, public WebEngineFactory
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID WebEngineFactory_iid)
    Q_INTERFACES(WebEngineFactory)
public:
    WebPageView *createWebPageView(QWidget *parent, const QStringList &messageNames, const QString &handlersScript,
                                   const QColor &background) override;
};
