#pragma once

#include "core/UserDefaults.h"

// Forgets that the short questionnaire was answered and that the plan tip picture was shown.
inline void clearPlanDefaults()
{
    UserDefaults &defaults = UserDefaults::standardUserDefaults();
    defaults.removeObjectForKey(QStringLiteral("ISSUREQ"));
    defaults.removeObjectForKey(QStringLiteral("ISSHOWTIPIMAGE"));
}
