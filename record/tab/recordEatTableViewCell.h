#pragma once

#include "record/tab/RecordListCellBase.h"

// The record tab's eat row once the day has records of that kind.
class recordEatTableViewCell final : public RecordListCellBase
{
    Q_OBJECT
public:
    explicit recordEatTableViewCell(QWidget *parent = nullptr);

    std::function<void()> recordEatTableViewCellBlock;

protected:
    QWidget *makeRecordView(QWidget *parent) override;
    void fillRecordView(QWidget *view, const QJsonObject &record) override;
    void rightButtonClick() override;
};
