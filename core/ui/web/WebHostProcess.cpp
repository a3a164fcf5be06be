#include "core/ui/web/WebHostProcess.h"

#include "core/ui/web/HostedWebPageView.h"

#include <QCoreApplication>
#include <QDir>
#include <QTimer>

namespace {

// The host taking pages now; a host being ended or lost is no longer it.
QPointer<WebHostProcess> g_current;

// How long a host may take to leave after its input closed before it is killed.
constexpr int kEndGraceMs = 3000;

} // namespace

// Owned by the application, so that a host still running at exit is ended with it.
WebHostProcess::WebHostProcess() : QObject(QCoreApplication::instance())
{
    // The engine's log goes where ours goes; the output is the message channel.
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    connect(&m_process, &QProcess::readyReadStandardOutput, this, &WebHostProcess::readMessages);
    connect(&m_process, &QProcess::finished, this, [this] { finish(); });
    connect(&m_process, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            finish();
    });
}

WebHostProcess::~WebHostProcess()
{
    if (m_process.state() != QProcess::NotRunning) {
        m_ending = true;
        m_process.kill();
        m_process.waitForFinished(1000);
    }
}

WebHostProcess *WebHostProcess::acquire()
{
    if (!g_current) {
        g_current = new WebHostProcess;
        g_current->start();
    }
    return g_current;
}

WebHostProcess *WebHostProcess::current()
{
    return g_current;
}

QString WebHostProcess::programPath()
{
    const QString path = qEnvironmentVariable("NOMVARA_WEB_HOST_PROGRAM");
    if (!path.isEmpty())
        return path;
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("nomvara-webhost"));
}

void WebHostProcess::start()
{
    m_process.start(programPath(), {});
}

qint64 WebHostProcess::addPage(HostedWebPageView *page)
{
    const qint64 number = m_nextPage++;
    m_pages.insert(number, page);
    return number;
}

void WebHostProcess::removePage(qint64 page)
{
    m_pages.remove(page);
    if (m_ended) {
        if (m_pages.isEmpty())
            deleteLater();
        return;
    }
    send(QJsonObject{{QStringLiteral("op"), QStringLiteral("close")}, {QStringLiteral("page"), page}});
    if (!m_pages.isEmpty())
        return;
    // The last page: the host leaves when its input closes (the kill is for a host that hangs).
    if (g_current == this)
        g_current = nullptr;
    m_ending = true;
    m_process.closeWriteChannel();
    QTimer::singleShot(kEndGraceMs, this, [this] {
        if (m_process.state() != QProcess::NotRunning)
            m_process.kill();
    });
}

void WebHostProcess::send(const QJsonObject &message)
{
    // While the host is still starting QProcess keeps what is written for it.
    if (!m_ended && !m_ending)
        m_process.write(WebHostWire::encode(message));
}

void WebHostProcess::readMessages()
{
    m_decoder.feed(m_process.readAllStandardOutput());
    while (std::optional<QJsonObject> message = m_decoder.next()) {
        dispatch(*message);
        if (m_ended)
            return;
    }
    if (m_decoder.broken())
        lose(QStringLiteral("the host sent something that is not a message"));
}

void WebHostProcess::dispatch(const QJsonObject &message)
{
    const qint64 number = WebHostWire::identifier(message, "page");
    const QPointer<HostedWebPageView> page = m_pages.value(number);
    if (!page) {
        if (number > 0 && number < m_nextPage)
            return; // a page closed while the host was still speaking of it
        qWarning("web host: refused a message for no open page (%s)", qPrintable(WebHostWire::text(message, "op")));
        return;
    }
    page->handleHostMessage(message);
}

void WebHostProcess::lose(const QString &why)
{
    qWarning("web host: %s; its pages are closed", qPrintable(why));
    m_ending = true; // from here on its exit is expected
    if (m_process.state() != QProcess::NotRunning)
        m_process.kill(); // finish() follows from QProcess::finished
    else
        finish();
}

void WebHostProcess::finish()
{
    if (m_ended)
        return;
    const bool expected = m_ending;
    m_ended = true;
    if (g_current == this)
        g_current = nullptr;
    if (!expected)
        qWarning("web host: ended unexpectedly (%s)", qPrintable(m_process.errorString()));
    // Pages still open lose their page; they stay on screen, in the failed state, until closed.
    const auto pages = m_pages;
    for (const QPointer<HostedWebPageView> &page : pages) {
        if (page)
            page->hostLost();
    }
    emit ended();
    if (m_pages.isEmpty())
        deleteLater();
}
