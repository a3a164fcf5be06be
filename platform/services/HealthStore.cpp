/*
 * Gives callers one shared health store: the installed one if set, otherwise a default built on
 * first use.
 */
#include "platform/services/HealthStore.h"

#include "platform/services/HealthStoreStandIn.h"

namespace {
HealthStore *g_installed = nullptr;
}

HealthStore &HealthStore::shared()
{
    if (g_installed)
        return *g_installed;
    static HealthStoreStandIn standIn;
    return standIn;
}

// The store is not owned, so it must outlive its use; null restores the default.
void HealthStore::setShared(HealthStore *store)
{
    g_installed = store;
}
