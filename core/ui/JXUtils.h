#pragma once

#include "core/JXDateUtils.h"
#include "core/ui/JXGeneralUtils.h"
#include "core/JXKeychainUtils.h"

// Stateless utility class; its operations live in the three groups it joins.
struct JXUtils final : JXDateUtils, JXKeychainUtils, JXGeneralUtils
{
    JXUtils() = delete;
};
