#include "platform/services/TrackingAuthorization.h"

#include "platform/services/TrackingStandIn.h"

namespace {
TrackingAuthorization *g_installed = nullptr;
}

TrackingAuthorization &TrackingAuthorization::shared()
{
    if (g_installed)
        return *g_installed;
    static TrackingStandIn standIn;
    return standIn;
}

void TrackingAuthorization::setShared(TrackingAuthorization *tracking)
{
    g_installed = tracking;
}
