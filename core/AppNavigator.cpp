/*
 * Keeps one non-owning navigator pointer; setShared() replaces it without deleting the old object.
 */
#include "core/AppNavigator.h"

namespace {
AppNavigator *g_navigator = nullptr;
}

AppNavigator *AppNavigator::shared()
{
    return g_navigator;
}

void AppNavigator::setShared(AppNavigator *navigator)
{
    g_navigator = navigator;
}
