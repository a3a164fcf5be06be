#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QString>

// The record tab's fixed row model and what it derives from a record-info reply.
class RecordRows final
{
public:
    RecordRows() = delete;

    using Row = QMap<QString, QString>; // image, title, subLable, ishideen, rightImage, backcolor, tincolor

    enum class Action { None, Water, Steps, Weight, Diet, Body };

    // Section 0: water, steps, weight; section 1: diet, body state.
    static const QList<QList<Row>> &dataArray();
    static QString sectionTitle(int section);

    // The day's records of each kind, all of them, in reply order.
    static QJsonArray dietRecords(const QJsonObject &data);
    static QJsonArray bodyRecords(const QJsonObject &data);

    static int rowHeight(const QJsonObject &data, int section, int row);
    // Water: "%@/%@ML" of finish_num and water_total; the share, 0 when the goal is not positive.
    static QString waterText(const QJsonObject &data);
    static double waterFraction(const QJsonObject &data);
    // Steps: "%ld/%@步" of the step count and target_bushu; the share, 0 when the target is not positive.
    static QString stepsText(const QJsonObject &data, qint64 walkNumber);
    static double stepsFraction(const QJsonObject &data, qint64 walkNumber);

    // The right-hand button's tag (section × 10 + row) and what it opens.
    static int tagFor(int section, int row) { return section * 10 + row; }
    static Action actionForTag(int tag);

    // "Every entry followed by one blank" of a body record's content_info.
    static QString stateText(const QJsonArray &contentInfo);
    // The first three picture addresses by slot; a null or non-text entry leaves its slot empty.
    static QList<QString> imageSlots(const QJsonArray &imageInfo);
};
