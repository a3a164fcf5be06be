#pragma once

#include "core/ui/web/WebPageView.h"

#include <QWidget>
#include <memory>

class QWebChannel;
class QWebEngineProfile;
class QWebEngineView;
class WebScriptBridge;

// The page on Qt WebEngine: a private, in-memory profile per page, the message handlers relayed
// over a web channel.
class EngineWebPageView final : public QWidget, public WebPageView
{
    Q_OBJECT
public:
    EngineWebPageView(QWidget *parent, const QStringList &messageNames, const QString &handlersScript,
                      const QColor &background);
    ~EngineWebPageView() override;

    QWidget *widget() override { return this; }
    void load(const QUrl &url) override;
    QUrl url() const override;
    void runJavaScript(const QString &script, std::function<void(const QVariant &)> callback) override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void watchForBackKeys(QObject *object);
    bool acceptNavigation(const QUrl &url, bool isMainFrame);
    friend class GuardedWebPage;

    std::unique_ptr<QWebEngineProfile> m_profile;
    QWebEngineView *m_view = nullptr;
    QWebChannel *m_channel = nullptr;
    WebScriptBridge *m_bridge = nullptr;
    QStringList m_names;
    QString m_handlersScript;
    QString m_origin; // as the page's location.origin spells it; set by the first load
};
