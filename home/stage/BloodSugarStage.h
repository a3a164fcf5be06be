#pragma once

#include <QJsonObject>
#include <QString>
#include <QVector>

// One stage of the blood-glucose strip, read tolerantly from an `icon_list` entry.
struct BloodSugarStage
{
    QString icon;    // picture while this stage is the chosen one
    QString iconNon; // picture otherwise
    QString name;
    QString durationTime;
    QString content;

    static BloodSugarStage fromDict(const QJsonObject &dict);
    static QVector<BloodSugarStage> listFromStatus(const QJsonObject &status);
    // `icon_index` as a whole number (blank or not a number reads as 0); -1 when it names no stage.
    static int currentIndex(const QJsonObject &status, int count);

    QString nameText() const;    // "name duration"
    QString contentText() const; // the explanation after one blank
};
