#pragma once

#include "record/ShownArea.h"

#include <QJsonArray>
#include <QList>
#include <QVector>
#include <QWidget>

class bodyStateItemView;

// The body-state grid: two to a line, any number chosen (the first at the start). The service may
// offer any number of states: only the lines the page shows (and a margin) have item views, reused
// as the page scrolls.
class bodyStateView final : public QWidget
{
    Q_OBJECT
public:
    explicit bodyStateView(QWidget *parent = nullptr);

    void setArray(const QJsonArray &states);
    int count() const { return int(m_titles.size()); }
    // The item views built now, in state order, and the state each shows.
    QList<bodyStateItemView *> viewArray() const { return m_items.views().values(); }
    QList<int> viewIndexes() const { return m_items.views().keys(); }
    // The chosen ids: the first state's id alone until a toggle, then "id," per chosen state in order.
    const QString &selectID() const { return m_selectID; }

    // At least 200 high, more when the lines need it.
    static int heightFor(qsizetype states);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void rebuildSelectID();
    void layoutItems();
    void fill(bodyStateItemView *item, int index);

    QVector<QString> m_titles;
    QVector<int> m_tags;
    QVector<bool> m_chosen;
    ShownViews<bodyStateItemView> m_items;
    ShownArea m_shown{this};
    QString m_selectID;
};
