#pragma once

#include "core/ui/JKBaseViewController.h"

#include <QJsonArray>

class DataHeaderBar;
class QLabel;
class TableView;

// Every past fast the data tab received, newest first as the service sends them; without any it
// says "暂无断食记录" as the data tab does. Sends no request of its own.
class HistoryViewController final : public JKBaseViewController
{
    Q_OBJECT
public:
    static constexpr int kRowHeight = 200;

    explicit HistoryViewController(QWidget *parent = nullptr);

    // A list replaces whatever the page said before.
    void setDataArray(const QJsonArray &rows);
    // The tab could not load the fasts: the page says so instead of "no fasts".
    void setLoadFailed();
    QJsonArray dataArray() const { return m_dataArray; }
    void backAction();

    TableView *mainTable = nullptr;
    // Shown while there is no fast to list.
    QLabel *emptyLabel() const { return m_empty; }

protected:
    void viewDidLoad() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QJsonArray m_dataArray;
    DataHeaderBar *m_header = nullptr;
    QLabel *m_empty = nullptr;
    bool m_loadFailed = false;
    void showEmptyNote();
};
