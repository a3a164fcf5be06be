#pragma once

#include "home/stats/PagingScrollArea.h"

#include <QList>

// A vertical list of row widgets, each with its own height, filling the list's width. The list
// owns the rows it is given.
class DataRowList final : public PagingScrollArea
{
    Q_OBJECT
public:
    explicit DataRowList(QWidget *parent = nullptr);

    void clear();
    void appendRow(QWidget *row, int height);
    int count() const { return int(m_rows.size()); }
    QWidget *rowAt(int index) const;
    int rowHeight(int index) const;
    // Space above the first and below the last row.
    void setContentMargins(int top, int bottom);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void relayout();

    struct Row
    {
        QWidget *widget;
        int height;
    };
    QWidget *m_container = nullptr;
    QList<Row> m_rows;
    int m_top = 0;
    int m_bottom = 0;
};
