/*
 * Turns each call from the page into a signal, arguments unchanged.
 */
#include "core/ui/web/engine/WebScriptBridge.h"

void WebScriptBridge::postMessage(const QString &name, const QJsonValue &body)
{
    emit messageReceived(name, body);
}
