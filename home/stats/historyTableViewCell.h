#pragma once

#include "home/stats/HistoryRowView.h"

#include <QWidget>

// One row of the history list: the shared history card with a margin around it.
class historyTableViewCell final : public QWidget, public HistoryRowHolder
{
    Q_OBJECT
public:
    static constexpr int kRowHeight = 200;

    explicit historyTableViewCell(QWidget *parent = nullptr);

protected:
    void resizeEvent(QResizeEvent *event) override;
};
