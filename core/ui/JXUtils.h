#pragma once

#include "core/JXDateUtils.h"
#include "core/JXKeychainUtils.h"

#include <QString>
#include <QtGlobal>

// Stateless utility class: the date and keychain groups it joins, and the two general operations
// the app calls. The other general operations are kept, unused, in kept/core/ui/JXGeneralUtils.
struct JXUtils : JXDateUtils, JXKeychainUtils
{
    JXUtils() = delete;

    // Asks for tracking authorisation and returns at once; when the answer is "authorised" the
    // advertising identifier is stored under IDFA. Other answers leave IDFA as it was.
    static void getIDFA();

    // Height of the text wrapped to the width in "PingFangSC-Regular" at the size (points), unrounded;
    // 0 for an empty text.
    static qreal heightWithLabel(const QString &text, qreal fontSize, qreal width);
};
