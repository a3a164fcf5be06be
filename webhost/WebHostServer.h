#pragma once

#include "core/ui/web/WebHostWire.h"

#include <QHash>
#include <QObject>
#include <QPointer>

class QSocketNotifier;
class QWidget;
class WebPageView;

// The host side of the web pages: reads the app's commands from one descriptor, shows each page
// with the engine plugin in a window of its own (handed to the app to embed) and writes the pages'
// events to another. The app closing its end ends the host.
class WebHostServer final : public QObject
{
    Q_OBJECT
public:
    WebHostServer(int input, int output);
    ~WebHostServer() override;

private:
    void readCommands();
    void handle(const QJsonObject &command);
    void open(qint64 number, const QJsonObject &command);
    void close(qint64 number);
    void send(QJsonObject message);
    void leave();

    int m_input;
    int m_output;
    QSocketNotifier *m_notifier = nullptr;
    WebHostWire::Decoder m_decoder;
    QHash<qint64, WebPageView *> m_pages;
};
