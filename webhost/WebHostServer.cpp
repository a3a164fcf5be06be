/*
 * Runs web pages in a process of their own for the app, which steers them over a pair of file
 * descriptors. Bytes from the input go through a decoder that yields JSON commands, and each
 * command names its page by a number the app chose. "open" has to come first, as the other
 * commands are dropped for an unknown number. What happens in a page comes back through the
 * callbacks set in open() and is written to the output as events with the same number. The host
 * ends when the input closes, the stream breaks or a write fails.
 */
#include "webhost/WebHostServer.h"

#include "core/ui/web/WebEngineLoader.h"
#include "core/ui/web/WebPageView.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QSocketNotifier>
#include <QWidget>

#include <cerrno>
#include <unistd.h>

namespace {

// The base of each event. The page number is sent back so the app can tell which of its pages the
// event belongs to.
QJsonObject pageEvent(const char *op, qint64 page)
{
    return QJsonObject{{QStringLiteral("op"), QLatin1String(op)}, {QStringLiteral("page"), page}};
}

QString pageUrl(WebPageView *view)
{
    return view->url().toString(QUrl::FullyEncoded);
}

} // namespace

WebHostServer::WebHostServer(int input, int output) : m_input(input), m_output(output)
{
    // The notifier reports when input is waiting, so reading does not hold up the event loop that
    // the pages run on. As a child of this object it is deleted with it.
    m_notifier = new QSocketNotifier(m_input, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &WebHostServer::readCommands);
}

WebHostServer::~WebHostServer()
{
    // Loops over a copy of the map. A page is freed by deleting its widget; the view is not
    // deleted separately.
    const auto pages = m_pages;
    for (WebPageView *view : pages)
        delete view->widget();
}

void WebHostServer::readCommands()
{
    // One read per notification. A read can end in the middle of a command or hold several, so the
    // decoder keeps the rest and the loop below takes out whatever is complete.
    char buffer[64 * 1024];
    const ssize_t got = ::read(m_input, buffer, sizeof buffer);
    // Interrupted or nothing there yet: the notifier fires again when there is input.
    if (got < 0 && (errno == EINTR || errno == EAGAIN))
        return;
    if (got <= 0) {
        leave(); // the app closed its end, or is gone
        return;
    }
    m_decoder.feed(QByteArray(buffer, got));
    while (std::optional<QJsonObject> command = m_decoder.next())
        handle(*command);
    // Checked after the loop, so complete commands that arrived ahead of the damage are still
    // carried out.
    if (m_decoder.broken()) {
        qWarning("web host: the app's stream is broken; leaving");
        leave();
    }
}

void WebHostServer::leave()
{
    // A closed input stays readable, so the notifier would keep firing until the event loop ends.
    // quit() only asks the loop to stop; the calling code still runs on to its own return.
    m_notifier->setEnabled(false);
    QCoreApplication::quit();
}

void WebHostServer::handle(const QJsonObject &command)
{
    const QString op = WebHostWire::text(command, "op");
    const qint64 number = WebHostWire::identifier(command, "page");
    // A negative number means the command has no usable page, and it is dropped without an answer.
    if (number < 0)
        return;
    if (op == QLatin1String("open")) {
        open(number, command);
        return;
    }
    // An unknown number gives null, so a command that arrives after its page was closed has no
    // effect.
    WebPageView *view = m_pages.value(number);
    if (!view)
        return;
    if (op == QLatin1String("load")) {
        // Strict mode makes a malformed address invalid instead of letting Qt repair it into a
        // different one.
        view->load(QUrl(WebHostWire::text(command, "url"), QUrl::StrictMode));
    } else if (op == QLatin1String("run")) {
        const qint64 id = WebHostWire::identifier(command, "id");
        // Without an id the app wants no answer. With one, page 7 and id 3 come back as a "result"
        // event carrying 7, 3 and the script's value.
        if (id < 0) {
            view->runJavaScript(WebHostWire::text(command, "script"));
            return;
        }
        view->runJavaScript(WebHostWire::text(command, "script"), [this, number, id](const QVariant &value) {
            QJsonObject result = pageEvent("result", number);
            result.insert(QStringLiteral("id"), id);
            result.insert(QStringLiteral("value"), QJsonValue::fromVariant(value));
            send(result);
        });
    } else if (op == QLatin1String("embedded")) {
        // The app places the window; shown at a size of its own it would take that size instead.
        QWidget *widget = view->widget();
        const qint64 width = WebHostWire::identifier(command, "width");
        const qint64 height = WebHostWire::identifier(command, "height");
        // The range is checked before the cast to int. A size that is missing, 0 or above 10000
        // leaves the widget as it is.
        if (width > 0 && height > 0 && width <= 10000 && height <= 10000)
            widget->resize(int(width), int(height));
        widget->show();
        // Said once what showing asked of the window server has gone out, so the app places the
        // window after it.
        QMetaObject::invokeMethod(
            this, [this, number] { send(pageEvent("shown", number)); }, Qt::QueuedConnection);
    } else if (op == QLatin1String("close")) {
        close(number);
    }
}

void WebHostServer::open(qint64 number, const QJsonObject &command)
{
    // A second "open" for a number in use is ignored. Inserting it would overwrite the first view
    // and leave its widget with no one to delete it.
    if (m_pages.contains(number))
        return;
    QStringList names;
    for (const QJsonValue &name : command.value(QStringLiteral("names")).toArray()) {
        if (name.isString())
            names << name.toString();
    }
    // A missing or unreadable colour name gives an invalid colour, which becomes white.
    QColor background(WebHostWire::text(command, "background"));
    if (!background.isValid())
        background = Qt::white;
    WebPageView *view =
        WebEngineLoader::createWebPageView(nullptr, names, WebHostWire::text(command, "handlers"), background);
    if (!view) {
        // Without the engine nothing can be shown: the app sees the host go and shows the failure.
        qWarning("web host: the web engine is not available: %s", qPrintable(WebEngineLoader::errorString()));
        // The exit code 2 sets this apart from leave(), which ends with 0.
        QCoreApplication::exit(2);
        return;
    }
    m_pages.insert(number, view);
    // The callbacks are stored in the view itself, so the view pointer they capture is valid
    // whenever the view calls them.
    view->onLoadProgress = [this, number, view](int progress) {
        QJsonObject message = pageEvent("progress", number);
        message.insert(QStringLiteral("value"), progress);
        message.insert(QStringLiteral("url"), pageUrl(view));
        send(message);
    };
    view->onLoadFinished = [this, number, view](bool ok) {
        QJsonObject message = pageEvent("finished", number);
        message.insert(QStringLiteral("ok"), ok);
        message.insert(QStringLiteral("url"), pageUrl(view));
        send(message);
    };
    view->onScriptMessage = [this, number, view](const QString &name, const QJsonValue &body) {
        QJsonObject message = pageEvent("message", number);
        message.insert(QStringLiteral("name"), name);
        message.insert(QStringLiteral("body"), body);
        message.insert(QStringLiteral("url"), pageUrl(view));
        send(message);
    };
    // Reports the address that was refused, not the one the page is on, so pageUrl() is not used
    // here.
    view->onNavigationRefused = [this, number](const QUrl &url) {
        QJsonObject message = pageEvent("refused", number);
        message.insert(QStringLiteral("url"), url.toString(QUrl::FullyEncoded));
        send(message);
    };
    view->onBackKey = [this, number] { send(pageEvent("back", number)); };
    view->onRendererGone = [this, number] { send(pageEvent("gone", number)); };

    QWidget *widget = view->widget();
    widget->setWindowFlag(Qt::FramelessWindowHint);
    if (command.value(QStringLiteral("embed")).toBool(false)) {
        // The app puts the window into its own and then says "embedded": only then is it shown,
        // so it never appears on its own.
        QJsonObject message = pageEvent("window", number);
        // Asking for the id creates the native window while the widget is still hidden, so the app
        // has something to embed before anything is visible.
        message.insert(QStringLiteral("window"), qint64(widget->winId()));
        send(message);
    } else {
        // Nowhere to embed (offscreen): the page runs unseen.
        widget->resize(375, 603);
        widget->show();
    }
}

void WebHostServer::close(qint64 number)
{
    // take() removes the entry before the page is deleted, so later commands no longer find it and
    // closing twice does nothing.
    WebPageView *view = m_pages.take(number);
    if (view)
        delete view->widget();
}

void WebHostServer::send(QJsonObject message)
{
    const QByteArray frame = WebHostWire::encode(message);
    qsizetype written = 0;
    // A write may accept only part of the frame: if 60 of 100 bytes go out, the next round sends
    // the remaining 40. The frame must go out whole, or the app could not tell where the next one
    // starts.
    while (written < frame.size()) {
        const ssize_t n = ::write(m_output, frame.constData() + written, size_t(frame.size() - written));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            leave(); // the app is gone
            return;
        }
        written += n;
    }
}
