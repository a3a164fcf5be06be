#pragma once

#include "core/ui/JKBaseViewController.h"

#include <QJsonArray>

class DataHeaderBar;
class TableView;

// Every past fast the data tab received, newest first as the service sends them. Sends no
// request of its own.
class HistoryViewController final : public JKBaseViewController
{
    Q_OBJECT
public:
    static constexpr int kRowHeight = 200;
    // Rows shown at most: the newest hundred fasts, about three months of daily fasting. A reply
    // may hold years of them; a row of widgets for each would stall the page.
    static constexpr int kMaxRows = 100;

    explicit HistoryViewController(QWidget *parent = nullptr);

    void setDataArray(const QJsonArray &rows);
    QJsonArray dataArray() const { return m_dataArray; }
    void backAction();

    TableView *mainTable = nullptr;

protected:
    void viewDidLoad() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QJsonArray m_dataArray;
    DataHeaderBar *m_header = nullptr;
};
