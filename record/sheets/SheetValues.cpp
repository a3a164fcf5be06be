#include "record/sheets/SheetValues.h"

#include <algorithm>

namespace {
QStringList numbers(int from, int to, int step)
{
    QStringList list;
    for (int v = from; v <= to; v += step)
        list.append(QString::number(v));
    return list;
}

QString at(const QStringList &list, int row)
{
    return list.at(std::clamp<qsizetype>(row, 0, list.size() - 1));
}
} // namespace

const QStringList &SheetValues::stepTargets()
{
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
