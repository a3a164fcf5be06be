#include "core/ui/web/engine/EngineWebPageView.h"

#include "core/ui/web/engine/WebScriptBridge.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QKeyEvent>
#include <QPointer>
#include <QResizeEvent>
#include <QTimer>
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

bool isWebScheme(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

// The origin as a page's location.origin spells it: the default port left out.
QString scriptOrigin(const QUrl &url)
{
    if (!isWebScheme(url) || url.host().isEmpty())
        return QString();
    const QString scheme = url.scheme().toLower();
    const int defaultPort = scheme == QLatin1String("https") ? 443 : 80;
    QUrl origin;
    origin.setScheme(scheme);
    origin.setHost(url.host().toLower());
    if (url.port(defaultPort) != defaultPort)
        origin.setPort(url.port());
    return origin.toString(QUrl::FullyEncoded);
}

QString jsonString(const QString &text)
{
    const QString array = QString::fromUtf8(QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact));
    return array.mid(1, array.size() - 2);
}

// Runs `source` only in a document of `origin`; a page of another origin never sees it.
QString forOriginOnly(const QString &origin, const QString &source)
{
    return QStringLiteral("if (window.location.origin === %1) {\n%2\n}\n").arg(jsonString(origin), source);
}

bool isBackKey(const QKeyEvent *key)
{
    return (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier) ||
           (key->key() == Qt::Key_Left && key->modifiers() == Qt::AltModifier) || key->key() == Qt::Key_Back;
}

} // namespace

// Keeps the page on the web: the engine would also open qrc: (the program's embedded files),
// file: and data: addresses. A page whose screen is gone goes nowhere.
class GuardedWebPage final : public QWebEnginePage
{
public:
    GuardedWebPage(QWebEngineProfile *profile, EngineWebPageView *owner, QObject *parent)
        : QWebEnginePage(profile, parent), m_owner(owner)
    {
    }

    void forgetOwner() { m_owner = nullptr; }

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType, bool isMainFrame) override
    {
        return m_owner && m_owner->acceptNavigation(url, isMainFrame);
    }

private:
    EngineWebPageView *m_owner;
};

namespace {

// A closed page's engine objects, let go in the order the engine needs. The engine's compositor
// thread hands finished frames to the view's surface; destroying that surface while a frame is on
// its way aborts the program ("pure virtual method called" from the compositor thread). So the
// page is stopped and hidden first, and after a turn of the event loop (frames under way
// delivered, none made for a hidden page) the page goes, which unbinds the compositor from the
// view; a turn later the view, then the profile the page was made with. Whatever is left when the
// application quits goes then, in the same order, before the engine itself shuts down.
class EngineTeardown final : public QObject
{
public:
    EngineTeardown(QWebEngineView *view, QWebEnginePage *page, std::unique_ptr<QWebEngineProfile> profile)
        : m_view(view), m_page(page), m_profile(std::move(profile))
    {
        // Added after the engine's own clean-up (made with the first profile), so it runs first.
        static const bool registered = (qAddPostRoutine(&EngineTeardown::finishAll), true);
        Q_UNUSED(registered)
        live().append(this);
        if (QCoreApplication *app = QCoreApplication::instance())
            connect(app, &QCoreApplication::aboutToQuit, this, &EngineTeardown::finish);
        nextTurn();
    }
    ~EngineTeardown() override
    {
        finish();
        live().removeOne(this);
    }

private:
    static QList<EngineTeardown *> &live()
    {
        static QList<EngineTeardown *> all;
        return all;
    }
    static void finishAll()
    {
        while (!live().isEmpty())
            delete live().takeFirst();
    }
    void nextTurn()
    {
        QTimer::singleShot(0, this, [this] {
            if (m_page) {
                delete m_page;
            } else if (m_view) {
                delete m_view;
            } else {
                m_profile.reset();
                deleteLater();
                return;
            }
            nextTurn();
        });
    }
    void finish()
    {
        delete m_page;
        delete m_view;
        m_profile.reset();
    }

    QPointer<QWebEngineView> m_view;
    QPointer<QWebEnginePage> m_page;
    std::unique_ptr<QWebEngineProfile> m_profile;
};

} // namespace

EngineWebPageView::EngineWebPageView(QWidget *parent, const QStringList &messageNames, const QString &handlersScript,
                                     const QColor &background)
    : QWidget(parent), m_profile(std::make_unique<QWebEngineProfile>()) // off the record: nothing kept after closing
      ,
      m_names(messageNames), m_handlersScript(handlersScript)
{
    // Until the engine's own surface exists the page's background shows, not whatever is behind.
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, background);
    setPalette(palette);

    m_view = new QWebEngineView(this);
    auto *page = new GuardedWebPage(m_profile.get(), this, m_view);
    page->setBackgroundColor(background);
    page->settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    page->settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
    // A phone's page scrolls without a standing scroll bar.
    page->settings()->setAttribute(QWebEngineSettings::ShowScrollBars, false);
    m_view->setPage(page);
    setFocusProxy(m_view);
    // This widget too: in the web page host it is the window, and the keys typed while the
    // pointer rests over a page nobody clicked into yet come to it.
    watchForBackKeys(this);

    m_bridge = new WebScriptBridge(this);
    m_channel = new QWebChannel(this);
    m_channel->registerObject(QStringLiteral("nativeBridge"), m_bridge);

    connect(m_bridge, &WebScriptBridge::messageReceived, this, [this](const QString &name, const QJsonValue &body) {
        if (m_names.contains(name) && onScriptMessage)
            onScriptMessage(name, body);
    });
    connect(m_view, &QWebEngineView::loadProgress, this, [this](int progress) {
        if (onLoadProgress)
            onLoadProgress(progress);
    });
    connect(page, &QWebEnginePage::renderProcessTerminated, this,
            [this](QWebEnginePage::RenderProcessTerminationStatus status, int) {
                if (status != QWebEnginePage::NormalTerminationStatus && onRendererGone)
                    onRendererGone();
            });
    connect(m_view, &QWebEngineView::loadFinished, this, [this](bool ok) {
        if (onLoadFinished)
            onLoadFinished(ok);
    });
}

EngineWebPageView::~EngineWebPageView()
{
    // Nothing of the engine reaches this screen any more; the page, its view and its profile go
    // over the next turns of the event loop (EngineTeardown).
    auto *page = static_cast<GuardedWebPage *>(m_view->page());
    page->forgetOwner();
    page->disconnect(this);
    m_view->disconnect(this);
    page->setWebChannel(nullptr);
    page->triggerAction(QWebEnginePage::Stop);
    m_view->hide();
    m_view->setParent(nullptr);
    new EngineTeardown(m_view, page, std::move(m_profile));
    m_view = nullptr;
}

void EngineWebPageView::load(const QUrl &url)
{
    if (!isWebScheme(url)) {
        if (onNavigationRefused)
            onNavigationRefused(url);
        return;
    }
    if (m_origin.isEmpty()) {
        // The bridge belongs to the origin the page was opened with, and only to it.
        m_origin = scriptOrigin(url);
        QWebEngineScriptCollection &scripts = m_view->page()->scripts();
        scripts.insert(documentScript(QStringLiteral("qwebchannel"), forOriginOnly(m_origin, channelScript())));
        scripts.insert(documentScript(QStringLiteral("messageHandlers"), forOriginOnly(m_origin, m_handlersScript)));
    }
    m_view->page()->setWebChannel(scriptOrigin(url) == m_origin ? m_channel : nullptr);
    m_view->load(url);
}

bool EngineWebPageView::acceptNavigation(const QUrl &url, bool isMainFrame)
{
    // An empty frame of the page's own (about:blank, about:srcdoc) is part of the page.
    if (!isMainFrame && url.scheme().compare(QLatin1String("about"), Qt::CaseInsensitive) == 0)
        return true;
    if (!isWebScheme(url)) {
        if (onNavigationRefused)
            onNavigationRefused(url);
        return false;
    }
    // The channel's transport is put into the new document when it is made: set it per origin
    // before the document of the new address exists.
    if (isMainFrame && !m_origin.isEmpty())
        m_view->page()->setWebChannel(scriptOrigin(url) == m_origin ? m_channel : nullptr);
    return true;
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

void EngineWebPageView::watchForBackKeys(QObject *object)
{
    object->installEventFilter(this);
    for (QObject *child : object->children()) {
        if (child->isWidgetType())
            watchForBackKeys(child);
    }
}

bool EngineWebPageView::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::ChildAdded:
        // The engine makes the widget that takes the keyboard once the page exists, and anew
        // after a renderer restart.
        if (QObject *child = static_cast<QChildEvent *>(event)->child(); child && child->isWidgetType())
            watchForBackKeys(child);
        break;
    case QEvent::ShortcutOverride:
    case QEvent::KeyPress: {
        // The page would take these keys (a focused page keeps Esc) and the screen could not be
        // left by keyboard.
        auto *key = static_cast<QKeyEvent *>(event);
        if (!isBackKey(key))
            break;
        if (event->type() == QEvent::KeyPress && onBackKey)
            onBackKey();
        event->accept();
        return true;
    }
    case QEvent::KeyRelease:
        if (isBackKey(static_cast<QKeyEvent *>(event)))
            return true;
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}
