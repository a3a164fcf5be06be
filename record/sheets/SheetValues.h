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

    // The rows that show a weight the user has ("80", "80.0"), rounded to a tenth and held to the
    // lists. False for an empty, zero or unreadable text: nothing is known, the default stays.
    static bool weightRows(const QString &weight, int *kilogramRow, int *tenthRow);
    // The row that shows a step target, rounded to the list's step and held to it; false as above.
    static bool stepRow(const QString &target, int *row);
    // The row of a list of whole numbers ("100", "200", …) nearest to a value; false as above.
    static bool nearestRow(const QStringList &list, const QString &value, int *row);
};
