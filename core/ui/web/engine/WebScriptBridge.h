#pragma once

#include <QJsonValue>
#include <QObject>
#include <QString>

// The object the page-side message handlers talk to over the web channel. It only relays; the
// screen decides whether a message is accepted.
class WebScriptBridge final : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    Q_INVOKABLE void postMessage(const QString &name, const QJsonValue &body);

signals:
    void messageReceived(const QString &name, const QJsonValue &body);
};
