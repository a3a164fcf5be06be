#pragma once

#include "record/tab/RecordListCellBase.h"

// The record tab's state row once the day has records of that kind.
class recordStateTableViewCell final : public RecordListCellBase
{
    Q_OBJECT
public:
    explicit recordStateTableViewCell(QWidget *parent = nullptr);

    std::function<void()> recordStateTableViewCellBlock;

protected:
    QWidget *makeRecordView(QWidget *parent) override;
    void fillRecordView(QWidget *view, const QJsonObject &record) override;
    void rightButtonClick() override;
};
