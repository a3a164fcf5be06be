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
