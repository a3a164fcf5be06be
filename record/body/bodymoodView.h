#pragma once

#include <QJsonArray>
#include <QList>
#include <QWidget>

class bodyMoodItemView;

// The mood grid: five to a line, exactly one chosen (the first at the start).
class bodymoodView final : public QWidget
{
    Q_OBJECT
public:
    explicit bodymoodView(QWidget *parent = nullptr);

    void setArray(const QJsonArray &moods);
    const QList<bodyMoodItemView *> &viewArray() const { return m_items; }
    qint64 moodSelectID() const { return m_moodSelectID; }
    void choose(int tag);

    // Height of the grid for m moods: 96 for one line, 192 for two, 96 more per further line.
    static int heightFor(qsizetype moods);

private:
    QList<bodyMoodItemView *> m_items;
    qint64 m_moodSelectID = 0;
};
