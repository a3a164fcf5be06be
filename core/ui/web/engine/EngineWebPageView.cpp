#include "core/ui/web/engine/EngineWebPageView.h"

#include "core/ui/web/engine/WebScriptBridge.h"

#include <QFile>
#include <QResizeEvent>
#include <QWebChannel>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>
#include <QWebEngineView>

namespace {

QWebEngineScript documentScript(const QString &name, const QString &source)
{
    QWebEngineScript script;
    script.setName(name);
    script.setSourceCode(source);
    script.setInjectionPoint(QWebEngineScript::DocumentCreation);
    script.setWorldId(QWebEngineScript::MainWorld);
    script.setRunsOnSubFrames(false);
    return script;
}

QString channelScript()
{
    QFile file(QStringLiteral(":/qtwebchannel/qwebchannel.js"));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace

EngineWebPageView::EngineWebPageView(QWidget *parent, const QStringList &messageNames, const QString &handlersScript,
                                     const QColor &background)
    : QWidget(parent), m_profile(std::make_unique<QWebEngineProfile>()) // off the record: nothing kept after closing
      ,
      m_names(messageNames)
{
    m_view = new QWebEngineView(this);
    auto *page = new QWebEnginePage(m_profile.get(), m_view);
    page->setBackgroundColor(background);
    page->settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    page->settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
    // A phone's page scrolls without a standing scroll bar.
    page->settings()->setAttribute(QWebEngineSettings::ShowScrollBars, false);
    m_view->setPage(page);

    m_bridge = new WebScriptBridge(this);
    m_channel = new QWebChannel(this);
    m_channel->registerObject(QStringLiteral("nativeBridge"), m_bridge);
    page->setWebChannel(m_channel);
    page->scripts().insert(documentScript(QStringLiteral("qwebchannel"), channelScript()));
    page->scripts().insert(documentScript(QStringLiteral("messageHandlers"), handlersScript));

    connect(m_bridge, &WebScriptBridge::messageReceived, this, [this](const QString &name, const QJsonValue &body) {
        if (m_names.contains(name) && onScriptMessage)
            onScriptMessage(name, body);
    });
    connect(m_view, &QWebEngineView::loadProgress, this, [this](int progress) {
        if (onLoadProgress)
            onLoadProgress(progress);
    });
    connect(m_view, &QWebEngineView::loadFinished, this, [this](bool ok) {
        if (onLoadFinished)
            onLoadFinished(ok);
    });
}

EngineWebPageView::~EngineWebPageView()
{
    // The page must go before the profile it was made with.
    delete m_view;
    m_view = nullptr;
}

void EngineWebPageView::load(const QUrl &url)
{
    m_view->load(url);
}

QUrl EngineWebPageView::url() const
{
    return m_view->page()->url();
}

void EngineWebPageView::runJavaScript(const QString &script, std::function<void(const QVariant &)> callback)
{
    if (callback)
        m_view->page()->runJavaScript(script, QWebEngineScript::MainWorld, std::move(callback));
    else
        m_view->page()->runJavaScript(script, QWebEngineScript::MainWorld);
}

void EngineWebPageView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_view->setGeometry(rect());
}
