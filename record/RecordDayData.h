#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QStringList>

#include <array>

// The first three picture addresses of a record by slot; a null or non-text entry leaves its slot
// empty, further entries are ignored.
using RecordImages = std::array<QString, 3>;

// One diet record of the day.
struct DietRecord
{
    QString createdAt; // shown unchanged
    RecordImages images;

    // An entry that is not a dictionary reads as an empty record.
    static DietRecord fromEntry(const QJsonValue &entry);
    friend bool operator==(const DietRecord &, const DietRecord &) = default;
};

// One body-state record of the day.
struct BodyRecord
{
    QString createdAt;
    QString title;      // the mood's name
    QString moodUrl;    // the mood's icon address
    QString content;    // the note, shown as plain text
    QStringList states; // the body states, in reply order
    RecordImages images;

    static BodyRecord fromEntry(const QJsonValue &entry);
    friend bool operator==(const BodyRecord &, const BodyRecord &) = default;
};

// A list of records of the day, each read as the tab shows it. A day may hold any number of
// records and the tab builds views only for those in view: reading them all up front would hold
// the interface thread and several times the reply's memory for records never shown.
template <typename Record> class RecordList
{
public:
    RecordList() = default;
    explicit RecordList(QJsonArray entries) : m_entries(std::move(entries)) {}

    qsizetype size() const { return m_entries.size(); }
    bool isEmpty() const { return m_entries.isEmpty(); }
    // 0 <= index < size().
    Record at(qsizetype index) const { return Record::fromEntry(m_entries.at(index)); }

    // The same records, read.
    friend bool operator==(const RecordList &a, const RecordList &b)
    {
        if (a.size() != b.size())
            return false;
        for (qsizetype i = 0; i < a.size(); ++i)
            if (!(a.at(i) == b.at(i)))
                return false;
        return true;
    }

private:
    QJsonArray m_entries;
};

// The record tab's day, read from a record-info reply. Texts are as the service gives them (a
// number gives its text, "" when missing); a part of the wrong type reads as empty.
struct RecordDayData
{
    QString waterDone;  // water_list.finish_num, millilitres drunk
    QString waterGoal;  // water_list.water_total, the day's goal in millilitres
    QString stepTarget; // step_list.target_bushu, the daily step target
    RecordList<DietRecord> diet;
    RecordList<BodyRecord> body;

    static RecordDayData fromData(const QJsonObject &data);

    friend bool operator==(const RecordDayData &, const RecordDayData &) = default;
};
