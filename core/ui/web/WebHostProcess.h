#pragma once

#include "core/ui/web/WebHostWire.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QProcess>

class HostedWebPageView;

// The web page host: a process of ours that runs the web engine and shows the pages, started when
// the first page opens and ended when the last one closes, so that all the engine's memory goes
// back to the system with it. It speaks WebHostWire over its standard input and output. A host that
// dies, or sends what is not a well-formed message, is ended and its pages show that they failed;
// the app never trusts more than the page events below.
class WebHostProcess final : public QObject
{
    Q_OBJECT
public:
    ~WebHostProcess() override;

    // The running host for a new page, started when there is none.
    static WebHostProcess *acquire();
    // The host serving pages now, if any (tests, tools).
    static WebHostProcess *current();
    // $NOMVARA_WEB_HOST_PROGRAM, else "nomvara-webhost" beside the program.
    static QString programPath();

    // Registers a page; its events go to it from now on. Returns the page's number.
    qint64 addPage(HostedWebPageView *page);
    // The page is gone; after the last one the host is ended.
    void removePage(qint64 page);
    void send(const QJsonObject &message);

    qint64 processId() const { return m_process.processId(); }
    bool hasEnded() const { return m_ended; }

signals:
    // The host process is gone (ended by us or not).
    void ended();

private:
    WebHostProcess();
    void start();
    void readMessages();
    void dispatch(const QJsonObject &message);
    void lose(const QString &why);
    void finish();

    QProcess m_process;
    WebHostWire::Decoder m_decoder;
    QHash<qint64, QPointer<HostedWebPageView>> m_pages;
    qint64 m_nextPage = 1;
    bool m_ending = false; // ended on purpose: its exit is not a failure
    bool m_ended = false;
};
