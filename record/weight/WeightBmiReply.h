#pragma once

#include <QJsonObject>
#include <QString>

// What the weight tab keeps from a getBmiInfo reply for its sheets.
struct WeightBmiReply final
{
    // `begin_date` as sent when it is text ("MM-dd"); anything else (missing, null, a number, a
    // list) gives "" so the dated weight sheet never works from a value it cannot read.
    static QString beginDate(const QJsonObject &data);
    // Prefill of the height sheet: the reply's `height` when it has one, else "180".
    static QString height(const QJsonObject &data);
};
