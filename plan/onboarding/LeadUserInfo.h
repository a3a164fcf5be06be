#pragma once

#include "core/UserDefaultsKeys.h"

#include <QString>

// The values the level page hands to the result card through the user defaults ("USERINFO").
struct LeadUserInfo
{
    QString dangqian; // current weight, e.g. "60kg"
    QString mubiao;   // target weight, e.g. "53.7kg"
    QString yujitime; // end date of the chosen level

    static inline const QString kKey = StoredKeys::name(StoredKey::LeadUserInfo);

    // Stored as one JSON object text under USERINFO.
    void store() const;
    // Missing, unreadable or wrongly typed values read as "".
    static LeadUserInfo load();

    // "预计总减重：%.1fKG" with the leading numbers of dangqian minus mubiao, in single precision.
    QString expectedLossText() const;

    // The leading decimal number of a text ("60kg" gives 60, "abc" gives 0).
    static float leadingFloat(const QString &text);
};
