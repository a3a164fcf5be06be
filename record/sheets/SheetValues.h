#pragma once

#include <QString>
#include <QStringList>

// The value lists of the step-target and current-weight sheets.
struct SheetValues final
{
    SheetValues() = delete;

    static constexpr int defaultStepRow = 115;    // "12000"
    static constexpr int defaultKilogramRow = 30; // "60"

    // "500", "600", ... "50900".
    static const QStringList &stepTargets();
    // "30" ... "300".
    static const QStringList &kilograms();
    // "0" ... "9".
    static const QStringList &tenths();
    // "%@.%@" of the two rows ("60.0"); rows out of range are clamped.
    static QString weightText(int kilogramRow, int tenthRow);
    static QString stepTarget(int row);
};
