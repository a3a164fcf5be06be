#pragma once

#include <QJsonObject>
#include <QString>

// What the weight tab keeps from a getBmiInfo reply for its sheets.
struct WeightBmiReply final
{
    // `begin_date` as sent when it is text ("MM-dd"); anything else (missing, null, a number, a
    // list) gives "" so the dated weight sheet never works from a value it cannot read.
    static QString beginDate(const QJsonObject &data);
    // The user's height from the reply's `height`, written as the height sheet accepts it ("175.50"
    // gives "175.5", 172 gives "172"); "" when the reply has no height the sheet could save.
    static QString knownHeight(const QJsonObject &data);
    // Prefill of the height sheet: the known height, else "180" (a stand-in the sheet does not save
    // untouched).
    static QString height(const QJsonObject &data);
};
