#pragma once

#include "record/ShownArea.h"

#include <QJsonArray>
#include <QList>
#include <QVector>
#include <QWidget>

class bodyMoodItemView;

// The mood grid: five to a line, exactly one chosen (the first at the start). The service may offer
// any number of moods: only the lines the page shows (and a margin) have item views, reused as the
// page scrolls.
class bodymoodView final : public QWidget
{
    Q_OBJECT
public:
    explicit bodymoodView(QWidget *parent = nullptr);

    void setArray(const QJsonArray &moods);
    int count() const { return int(m_titles.size()); }
    // The item views built now, in mood order, and the mood each shows.
    QList<bodyMoodItemView *> viewArray() const { return m_items.views().values(); }
    QList<int> viewIndexes() const { return m_items.views().keys(); }
    qint64 moodSelectID() const { return m_moodSelectID; }
    void choose(int tag);

    // Height of the grid for m moods: 96 for one line, 192 for two, 96 more per further line.
    static int heightFor(qsizetype moods);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void layoutItems();
    void fill(bodyMoodItemView *item, int index);

    QVector<QString> m_titles;
    QVector<QString> m_icons;
    QVector<int> m_tags;
    QVector<bool> m_chosen;
    ShownViews<bodyMoodItemView> m_items;
    ShownArea m_shown{this};
    qint64 m_moodSelectID = 0;
};
