/*
 * Hands out two separate process-wide clients, each with its own started flag, and turns calls on
 * them into recorded entries.
 */
#include "platform/services/AnalyticsClient.h"

AnalyticsClient &AnalyticsClient::primary()
{
    static AnalyticsClient client;
    return client;
}

AnalyticsClient &AnalyticsClient::secondary()
{
    static AnalyticsClient client;
    return client;
}

void AnalyticsClient::setLogEnabled(bool enabled)
{
    record(QStringLiteral("setLogEnabled"), {enabled});
}

// Empty arguments also mark the client as started, and nothing here resets the flag.
void AnalyticsClient::start(const QString &appKey, const QString &channel)
{
    m_started = true;
    record(QStringLiteral("start"), {appKey, channel});
}
