#include "platform/services/WeChatClient.h"

#include "platform/services/WeChatStandIn.h"

namespace {
WeChatClient *g_installed = nullptr;
}

WeChatClient &WeChatClient::shared()
{
    if (g_installed)
        return *g_installed;
    static WeChatStandIn standIn;
    return standIn;
}

void WeChatClient::setShared(WeChatClient *client)
{
    g_installed = client;
}
