/*
 * Holds the last requested idle-timer setting for the whole process, false at first.
 */
#include "platform/services/KeepAwake.h"

namespace {
bool g_disabled = false;
}

void KeepAwake::setIdleTimerDisabled(bool disabled)
{
    g_disabled = disabled;
}

bool KeepAwake::isIdleTimerDisabled()
{
    return g_disabled;
}
