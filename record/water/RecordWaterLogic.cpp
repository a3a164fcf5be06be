/*
 * Translates both ways between the water page and its data, holding no state. Lists from
 * pickerValues go back into updateParameters with the choice and become request fields, while the
 * fields of a reply become display texts and a share for the wave. updateParameters tells the two
 * lists apart by length alone, so it depends on the counts chosen in pickerValues.
 */
#include "record/water/RecordWaterLogic.h"

#include "core/JXDictionaryAccessors.h"

#include <algorithm>
#include <cmath>

QStringList RecordWaterLogic::pickerValues(int tag)
{
    // Row i holds (i + 1) * 100, so the goals end at 5000 and the cups at 500.
    const int count = tag == kGoalTag ? 50 : 5;
    QStringList values;
    values.reserve(count);
    for (int i = 1; i <= count; ++i)
        values.append(QString::number(i * 100));
    return values;
}

QString RecordWaterLogic::pickerTitle(int tag)
{
    return tag == kCupTag ? QStringLiteral("水杯容量") : QStringLiteral("饮水目标");
}

JXParameters RecordWaterLogic::updateParameters(const QStringList &values, int row)
{
    if (values.isEmpty())
        return {};
    // With five cups, row 7 or -1 ends up as "100".
    if (row < 0 || row >= values.size())
        row = 0;
    return updateParameters(values, values.at(row));
}

// Both keys are present in the result, and the one not being changed carries a null string. Five
// cup sizes fall below the limit of 6 and fifty goals do not; a cup list grown to six rows would
// be taken for goals.
JXParameters RecordWaterLogic::updateParameters(const QStringList &values, const QString &value)
{
    if (values.isEmpty())
        return {};
    // The short list is the cup list.
    if (values.size() < 6)
        return {{QStringLiteral("water_total"), QString()}, {QStringLiteral("volume"), value}};
    return {{QStringLiteral("water_total"), value}, {QStringLiteral("volume"), QString()}};
}

double RecordWaterLogic::progress(const QJsonObject &data)
{
    const qint64 finish = leadingIntValue(stringForKey(data, "finish_num"));
    const qint64 total = leadingIntValue(stringForKey(data, "water_total"));
    if (total <= 0)
        return 0.0;
    // 750 of 2000 gives 0.375. Drinking past the goal is not capped: 2500 of 2000 gives 1.25.
    const float share = static_cast<float>(double(finish) / double(total));
    return std::isfinite(share) ? double(share) : 0.0;
}

QString RecordWaterLogic::figure(const QJsonObject &data, const char *key)
{
    const QString text = stringForKey(data, key);
    // Blank text counts as missing, but other text is returned with its spaces.
    return text.trimmed().isEmpty() ? QStringLiteral("--") : text;
}

QString RecordWaterLogic::goalText(const QJsonObject &data)
{
    return figure(data, "water_total") + QStringLiteral("ml");
}

QString RecordWaterLogic::cupText(const QJsonObject &data)
{
    return figure(data, "volume") + QStringLiteral("ml");
}

QString RecordWaterLogic::needText(const QJsonObject &data)
{
    return QStringLiteral("还需在喝%1杯").arg(figure(data, "need_num"));
}

QString RecordWaterLogic::entryVolumeText(const QJsonObject &entry)
{
    return stringForKey(entry, "volume") + QStringLiteral("ml");
}

QString RecordWaterLogic::percentText(double progress)
{
    // The fraction is cut, not rounded: 0.999 reads "99%" and 1.25 reads "125%".
    const float scaled = static_cast<float>(progress) * 100.0f;
    if (!std::isfinite(scaled))
        return QStringLiteral("0%");
    // Truncated like the integer cast it mirrors; clamp so a wild share cannot overflow.
    const double clamped = std::clamp(double(scaled), -1e9, 1e9);
    return QString::number(static_cast<qint64>(clamped)) + QLatin1Char('%');
}
