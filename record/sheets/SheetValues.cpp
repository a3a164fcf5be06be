/*
 * Holds the picker lists as number texts and converts between rows and values. Each list is built
 * on first use and shared from then on. A row turned into text is clamped to its list; a text
 * turned into a row must first pass positiveNumber, and when it does not, the call returns false
 * and leaves the caller's rows untouched.
 */
#include "record/sheets/SheetValues.h"

#include <QLocale>

#include <algorithm>
#include <cmath>

namespace {
QStringList numbers(int from, int to, int step)
{
    QStringList list;
    for (int v = from; v <= to; v += step)
        list.append(QString::number(v));
    return list;
}

// A positive finite number written plainly ("80", "80.0", " 8000 "); 0 for anything else.
double positiveNumber(const QString &text)
{
    bool ok = false;
    // The C locale reads "80.5" the same way on a system that writes decimals with a comma.
    const double v = QLocale::c().toDouble(text.trimmed(), &ok);
    return ok && std::isfinite(v) && v > 0 ? v : 0.0;
}

QString at(const QStringList &list, int row)
{
    // The list must not be empty, or the upper bound would be -1. Kilogram row 400 gives the last
    // entry, "300".
    return list.at(std::clamp<qsizetype>(row, 0, list.size() - 1));
}
} // namespace

const QStringList &SheetValues::stepTargets()
{
    // 505 entries; row 115 is 500 + 115 * 100 = 12000.
    static const QStringList list = numbers(500, 50900, 100);
    return list;
}

const QStringList &SheetValues::kilograms()
{
    static const QStringList list = numbers(30, 300, 1);
    return list;
}

const QStringList &SheetValues::tenths()
{
    static const QStringList list = numbers(0, 9, 1);
    return list;
}

QString SheetValues::weightText(int kilogramRow, int tenthRow)
{
    return at(kilograms(), kilogramRow) + QLatin1Char('.') + at(tenths(), tenthRow);
}

QString SheetValues::stepTarget(int row)
{
    return at(stepTargets(), row);
}

bool SheetValues::weightRows(const QString &weight, int *kilogramRow, int *tenthRow)
{
    const double kg = positiveNumber(weight);
    if (kg <= 0)
        return false;
    // Tenths counted whole, so 72.5 stays 72.5 whatever its binary form.
    const double lowest = kilograms().first().toDouble() * 10;
    // The range is 300 to 3009 tenths, that is 30.0 to 300.9 kg.
    const double highest = kilograms().last().toDouble() * 10 + 9;
    // "72.5" becomes 725, so kilogram row 72 - 30 = 42 and tenth row 5. "20" is held to 300, which
    // is row 0 on both wheels.
    const qint64 tenths = qint64(std::clamp(std::round(kg * 10), lowest, highest));
    *kilogramRow = int(tenths / 10 - qint64(lowest) / 10);
    *tenthRow = int(tenths % 10);
    return true;
}

bool SheetValues::stepRow(const QString &target, int *row)
{
    return nearestRow(stepTargets(), target, row);
}

bool SheetValues::nearestRow(const QStringList &list, const QString &value, int *row)
{
    const double v = positiveNumber(value);
    if (v <= 0 || list.isEmpty())
        return false;
    int best = 0;
    for (int i = 1; i < list.size(); ++i) {
        // Strictly nearer, so a tie keeps the lower row: "550" in the step list stays on "500".
        if (std::abs(list.at(i).toDouble() - v) < std::abs(list.at(best).toDouble() - v))
            best = i;
    }
    *row = best;
    return true;
}
