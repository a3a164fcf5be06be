#pragma once

#include "core/JXNumber.h"

#include <QAnyStringView>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

// Tolerant readers of reply values. They never fail: a missing, null or wrongly typed value gives
// "", 0, an empty list or an empty dictionary. A first argument that is not a dictionary counts
// as an empty dictionary. Keys are views: a literal key costs no allocation.

// Text as stored; a number gives its plain text, or "%.2f" of its single-precision value when
// that text has a fraction (65.5 gives "65.50"); a list or dictionary gives its compact JSON.
QString stringForKey(const QJsonObject &dictionary, QAnyStringView key);
QString stringForKey(const QJsonValue &dictionary, QAnyStringView key);

// A number as stored; a text gives its leading 32-bit integer (" -12kg" gives -12).
JXNumber numberForKey(const QJsonObject &dictionary, QAnyStringView key);
JXNumber numberForKey(const QJsonValue &dictionary, QAnyStringView key);

QJsonArray arrayForKey(const QJsonObject &dictionary, QAnyStringView key);
QJsonArray arrayForKey(const QJsonValue &dictionary, QAnyStringView key);

QJsonObject dictionaryForKey(const QJsonObject &dictionary, QAnyStringView key);
QJsonObject dictionaryForKey(const QJsonValue &dictionary, QAnyStringView key);

// The same readings of a single value (an element of a list, for instance).
QString stringFromValue(const QJsonValue &value);
JXNumber numberFromValue(const QJsonValue &value);

// Leading integer of a text as a 32-bit value: white space skipped, optional sign, digits up to the
// first other character; no digits give 0; out-of-range values give the nearest limit.
int leadingIntValue(QStringView text);
