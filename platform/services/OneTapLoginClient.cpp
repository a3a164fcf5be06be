/*
 * Picks the login client that callers share: an installed one first, else a default created when
 * needed.
 */
#include "platform/services/OneTapLoginClient.h"

#include "platform/services/OneTapStandIn.h"

namespace {
OneTapLoginClient *g_installed = nullptr;
}

OneTapLoginClient &OneTapLoginClient::shared()
{
    if (g_installed)
        return *g_installed;
    static OneTapStandIn standIn;
    return standIn;
}

// Ownership stays with the caller; null brings the default back.
void OneTapLoginClient::setShared(OneTapLoginClient *client)
{
    g_installed = client;
}
