#pragma once

#include "platform/services/ServiceCallLog.h"

// One of the two analytics clients. Records what it is given and sends nothing.
class AnalyticsClient final : public ServiceCallLog
{
public:
    static AnalyticsClient &primary();
    static AnalyticsClient &secondary();

    void setLogEnabled(bool enabled);
    void start(const QString &appKey, const QString &channel);

    bool isStarted() const { return m_started; }

private:
    bool m_started = false;
};
