/*
 * Reduces a BMI reply to text the sheets can use, with height building on knownHeight.
 */
#include "record/weight/WeightBmiReply.h"

#include "core/JXDictionaryAccessors.h"

#include <QLocale>

#include <cmath>

QString WeightBmiReply::beginDate(const QJsonObject &data)
{
    const QJsonValue value = data.value(QLatin1String("begin_date"));
    return value.isString() ? value.toString() : QString();
}

QString WeightBmiReply::knownHeight(const QJsonObject &data)
{
    bool ok = false;
    const double cm = QLocale::c().toDouble(stringForKey(data, "height").trimmed(), &ok);
    // The finite test is needed because NaN passes both comparisons; 30 and 300 themselves are
    // accepted.
    if (!ok || !std::isfinite(cm) || cm < 30.0 || cm > 300.0)
        return {};
    // The sheet takes one decimal at most.
    QString text = QLocale::c().toString(std::round(cm * 10) / 10, 'f', 1);
    // 175.46 is rounded to "175.5" and stays, while 172 becomes "172.0" and loses its ending.
    if (text.endsWith(QLatin1String(".0")))
        text.chop(2);
    return text;
}

QString WeightBmiReply::height(const QJsonObject &data)
{
    const QString known = knownHeight(data);
    return known.isEmpty() ? QStringLiteral("180") : known;
}
