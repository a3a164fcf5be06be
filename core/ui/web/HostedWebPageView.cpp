#include "core/ui/web/HostedWebPageView.h"

#include "core/ui/web/WebHostProcess.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/PlainLabel.h"
#include "platform/ui/Theme.h"

#include <QApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QJsonArray>
#include <QLabel>
#include <QResizeEvent>
#include <QScreen>
#include <QWindow>

namespace {

QJsonObject command(const char *op, qint64 page)
{
    return QJsonObject{{QStringLiteral("op"), QLatin1String(op)}, {QStringLiteral("page"), page}};
}

bool isWebScheme(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

bool canEmbed()
{
    // Other windowing systems of Qt 6.4 cannot take another process's window.
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

} // namespace

HostedWebPageView::HostedWebPageView(QWidget *parent, const QStringList &messageNames, const QString &handlersScript,
                                     const QColor &background)
    : QWidget(parent)
{
    // Until the host's window is here (and under it until the page paints) the page's background shows.
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, background);
    setPalette(palette);

    m_open = command("open", -1);
    m_open.insert(QStringLiteral("names"), QJsonArray::fromStringList(messageNames));
    m_open.insert(QStringLiteral("handlers"), handlersScript);
    m_open.insert(QStringLiteral("background"), background.name(QColor::HexRgb));
    m_open.insert(QStringLiteral("embed"), canEmbed());
}

bool HostedWebPageView::openInHost()
{
    if (m_host)
        return true;
    if (m_failed)
        return false;
    // The host starts with the first page that has something to load, not with the screen.
    m_host = WebHostProcess::acquire();
    m_page = m_host->addPage(this);
    m_open.insert(QStringLiteral("page"), m_page);
    m_host->send(m_open);
    return true;
}

HostedWebPageView::~HostedWebPageView()
{
    releaseWindow();
    if (m_host)
        m_host->removePage(m_page);
}

bool HostedWebPageView::wanted()
{
    const QByteArray forced = qgetenv("NOMVARA_WEB_HOST");
    if (forced == "1")
        return true;
    if (forced == "0")
        return false;
    return canEmbed() && QFileInfo(WebHostProcess::programPath()).isExecutable();
}

quint64 HostedWebPageView::hostWindow() const
{
    return m_foreign ? quint64(m_foreign->winId()) : 0;
}

void HostedWebPageView::load(const QUrl &url)
{
    if (!isWebScheme(url)) {
        if (onNavigationRefused)
            onNavigationRefused(url);
        return;
    }
    m_url = url;
    if (!openInHost())
        return;
    QJsonObject message = command("load", m_page);
    message.insert(QStringLiteral("url"), url.toString(QUrl::FullyEncoded));
    m_host->send(message);
}

void HostedWebPageView::runJavaScript(const QString &script, std::function<void(const QVariant &)> callback)
{
    // Before a load there is no page to run in.
    if (m_failed || !m_host)
        return;
    QJsonObject message = command("run", m_page);
    message.insert(QStringLiteral("script"), script);
    if (callback) {
        const qint64 id = m_nextScript++;
        m_pendingScripts.insert(id, std::move(callback));
        message.insert(QStringLiteral("id"), id);
    }
    m_host->send(message);
}

void HostedWebPageView::takePageUrl(const QJsonObject &message)
{
    // Where the page is when the event happened; the screen judges origins by it, so an address
    // that is not one leaves the page on no origin.
    if (message.contains(QStringLiteral("url")))
        m_url = QUrl(WebHostWire::text(message, "url"), QUrl::StrictMode);
}

void HostedWebPageView::handleHostMessage(const QJsonObject &message)
{
    if (m_failed)
        return;
    const QString op = WebHostWire::text(message, "op");
    if (op == QLatin1String("window")) {
        const qint64 window = WebHostWire::identifier(message, "window");
        if (window > 0)
            embed(quint64(window));
    } else if (op == QLatin1String("shown")) {
        // Showing may have given the window the host's idea of its size: ours holds.
        placeWindow();
    } else if (op == QLatin1String("progress")) {
        takePageUrl(message);
        const QJsonValue value = message.value(QStringLiteral("value"));
        if (value.isDouble() && onLoadProgress)
            onLoadProgress(std::clamp(value.toInt(), 0, 100));
    } else if (op == QLatin1String("finished")) {
        takePageUrl(message);
        if (onLoadFinished)
            onLoadFinished(message.value(QStringLiteral("ok")).toBool(false));
    } else if (op == QLatin1String("message")) {
        takePageUrl(message);
        const QString name = WebHostWire::text(message, "name");
        if (!name.isEmpty() && onScriptMessage)
            onScriptMessage(name, message.value(QStringLiteral("body")));
    } else if (op == QLatin1String("refused")) {
        if (onNavigationRefused)
            onNavigationRefused(QUrl(WebHostWire::text(message, "url")));
    } else if (op == QLatin1String("gone")) {
        // The page's renderer died in the host: the page is lost as with the host.
        fail();
    } else if (op == QLatin1String("back")) {
        if (onBackKey)
            onBackKey();
    } else if (op == QLatin1String("result")) {
        const auto callback = m_pendingScripts.take(WebHostWire::identifier(message, "id"));
        if (callback)
            callback(message.value(QStringLiteral("value")).toVariant());
    } else {
        qWarning("web host: refused an unknown message \"%s\"", qPrintable(op.left(40)));
    }
}

void HostedWebPageView::embed(quint64 window)
{
    if (m_container || !canEmbed())
        return;
    QWindow *foreign = QWindow::fromWinId(WId(window));
    if (!foreign)
        return;
    m_foreign = foreign;
    m_container = QWidget::createWindowContainer(foreign, this);
    m_container->setGeometry(rect());
    m_snapshot = new QLabel(this);
    m_snapshot->hide();
    // The host's window lies above everything painted in ours; what the app shows over the page
    // (its loading overlay, a sheet, a toast, a screen presented on top) would be under it. While
    // something covers the page it is hidden and a picture of it is shown in its place.
    qApp->installEventFilter(this);
    updateCovered();
    // Now inside our window: the host shows its page there, at the size it has here.
    QJsonObject embedded = command("embedded", m_page);
    embedded.insert(QStringLiteral("width"), width());
    embedded.insert(QStringLiteral("height"), height());
    m_host->send(embedded);
}

bool HostedWebPageView::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::Move:
    case QEvent::Resize:
        // The screen (or something around it) moved: the host's window goes with it now, frame by
        // frame through a slide, as nothing else moves it after it was embedded.
        if (watched == this || (watched->isWidgetType() && static_cast<QWidget *>(watched)->isAncestorOf(this)))
            placeWindow();
        [[fallthrough]];
    case QEvent::ZOrderChange:
    case QEvent::ChildRemoved:
        if (watched->isWidgetType() && !m_coverCheckQueued) {
            // Many of these arrive together (an animation, a sheet and its parts): judge once.
            m_coverCheckQueued = true;
            QMetaObject::invokeMethod(this, &HostedWebPageView::updateCovered, Qt::QueuedConnection);
        }
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

bool HostedWebPageView::isCovered() const
{
    if (!isVisible())
        return true;
    const QRect mine(mapToGlobal(QPoint(0, 0)), size());
    // Anything shown after (so above) this view or one of its ancestors, over the page.
    for (const QWidget *w = this; w->parentWidget(); w = w->parentWidget()) {
        const QObjectList &siblings = w->parentWidget()->children();
        for (qsizetype i = siblings.indexOf(w) + 1; i < siblings.size(); ++i) {
            const auto *sibling = qobject_cast<const QWidget *>(siblings.at(i));
            if (!sibling || !sibling->isVisible() || sibling->isWindow())
                continue;
            if (QRect(sibling->mapToGlobal(QPoint(0, 0)), sibling->size()).intersects(mine))
                return true;
        }
    }
    return false;
}

void HostedWebPageView::updateCovered()
{
    m_coverCheckQueued = false;
    if (!m_container || !m_foreign)
        return;
    const bool covered = isCovered();
    if (covered && m_container->isVisible()) {
        if (QScreen *screen = m_foreign->screen())
            m_snapshot->setPixmap(screen->grabWindow(m_foreign->winId()));
        m_snapshot->setGeometry(rect());
        m_snapshot->show();
        m_container->hide();
    } else if (!covered && !m_container->isVisible()) {
        m_container->show();
        placeWindow();
        m_snapshot->hide();
        m_snapshot->clear();
    }
}

void HostedWebPageView::placeWindow()
{
    if (!m_container || !m_foreign || m_container->isHidden())
        return;
    m_container->setGeometry(rect());
    m_foreign->setGeometry(QRect(m_container->mapTo(window(), QPoint(0, 0)), m_container->size()));
}

void HostedWebPageView::releaseWindow()
{
    qApp->removeEventFilter(this);
    // The host's window is not ours to destroy, and X destroys the windows inside a destroyed one:
    // hand it back, unmapped, to the root before the container goes.
    if (m_foreign) {
        m_foreign->hide();
        m_foreign->setParent(nullptr);
        delete m_foreign; // the handle only; a foreign window stays
    }
    delete m_container;
    m_container = nullptr;
}

void HostedWebPageView::hostLost()
{
    fail();
}

void HostedWebPageView::fail()
{
    if (m_failed)
        return;
    m_failed = true;
    m_pendingScripts.clear();
    releaseWindow();
    m_failedLabel = PlainLabel::make(this, Fonts::regular(15), Theme::color(Theme::Colour::TextSecondary),
                                     QStringLiteral("页面加载失败"), Qt::AlignCenter);
    m_failedLabel->setObjectName(QStringLiteral("failedLabel"));
    m_failedLabel->setGeometry(rect());
    m_failedLabel->show();
    if (onLoadFinished)
        onLoadFinished(false);
}

void HostedWebPageView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeWindow();
    if (m_snapshot)
        m_snapshot->setGeometry(rect());
    if (m_failedLabel)
        m_failedLabel->setGeometry(rect());
}
