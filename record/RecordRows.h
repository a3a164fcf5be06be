#pragma once

#include "record/RecordDayData.h"

#include <QList>
#include <QMap>
#include <QString>

// The record tab's fixed row model and what it derives from the day's records.
class RecordRows final
{
public:
    RecordRows() = delete;

    using Row = QMap<QString, QString>; // image, title, subLable, ishideen, rightImage, backcolor, tincolor

    enum class Action { None, Water, Steps, Weight, Diet, Body };

    // Section 0: water, steps, weight; section 1: diet, body state.
    static const QList<QList<Row>> &dataArray();
    static QString sectionTitle(int section);

    static int rowHeight(const RecordDayData &day, int section, int row);
    // Water: "%@/%@ML" of the amount drunk and the goal; the share, 0 when the goal is not positive.
    static QString waterText(const RecordDayData &day);
    static double waterFraction(const RecordDayData &day);
    // Steps: "%ld/%@步" of the step count and the target; the share of the target's leading integer,
    // 0 when that is not positive.
    static QString stepsText(const RecordDayData &day, qint64 walkNumber);
    static double stepsFraction(const RecordDayData &day, qint64 walkNumber);

    // The right-hand button's tag (section × 10 + row) and what it opens.
    static int tagFor(int section, int row) { return section * 10 + row; }
    static Action actionForTag(int tag);

    // Every body state followed by one blank ("" for none).
    static QString stateText(const QStringList &states);
};
