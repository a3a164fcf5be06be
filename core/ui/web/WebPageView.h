#pragma once

#include <QColor>
#include <QJsonValue>
#include <QString>
#include <QUrl>
#include <QVariant>
#include <QtPlugin>
#include <functional>

class QWidget;

// One embedded web page as the web page screen uses it. The implementation lives in the web engine
// plugin, so the engine's libraries are mapped only once a page opens. Events come back through
// the callbacks (no signals cross the plugin boundary).
class WebPageView
{
public:
    virtual ~WebPageView() = default;

    // The widget showing the page; it owns this object and deleting it releases the page.
    virtual QWidget *widget() = 0;
    virtual void load(const QUrl &url) = 0;
    // The address the page is on now (after redirects and in-page navigation).
    virtual QUrl url() const = 0;
    // Runs in the page's own script world; the callback (optional) gets the result.
    virtual void runJavaScript(const QString &script, std::function<void(const QVariant &)> callback = {}) = 0;

    std::function<void(int progress)> onLoadProgress;
    std::function<void(bool ok)> onLoadFinished;
    // A message the page sent with window.webkit.messageHandlers.<name>.postMessage(body).
    std::function<void(const QString &name, const QJsonValue &body)> onScriptMessage;
    // The page tried to go to an address other than http or https; it stays where it is.
    std::function<void(const QUrl &url)> onNavigationRefused;
    // Esc, Alt+Left or the back key while the page has the keyboard focus: the page never keeps them.
    std::function<void()> onBackKey;
    // The page's renderer ended without being asked to (it crashed or was killed): the page stays
    // blank from now on and its owner shows that it failed.
    std::function<void()> onRendererGone;
};

// What the plugin offers.
class WebEngineFactory
{
public:
    virtual ~WebEngineFactory() = default;
    // A page with its own private profile, the message handlers named (from `handlersScript`,
    // given with the web channel only to documents of the main frame on the origin of the first
    // load) and a background colour shown until the page paints its own.
    virtual WebPageView *createWebPageView(QWidget *parent, const QStringList &messageNames,
                                           const QString &handlersScript, const QColor &background) = 0;
};

#define WebEngineFactory_iid "org.nomvara.WebEngineFactory/1.0"
Q_DECLARE_INTERFACE(WebEngineFactory, WebEngineFactory_iid)
