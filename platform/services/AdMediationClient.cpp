#include "platform/services/AdMediationClient.h"

#include "platform/services/AdMediationStandIn.h"

#include <atomic>

namespace {
AdMediationClient *g_installed = nullptr;
}

AdMediationClient &AdMediationClient::shared()
{
    if (g_installed)
        return *g_installed;
    static AdMediationStandIn standIn;
    return standIn;
}

void AdMediationClient::setShared(AdMediationClient *client)
{
    g_installed = client;
}

quint64 AdMediationClient::nextSerial()
{
    static std::atomic<quint64> serial{0};
    return ++serial;
}
