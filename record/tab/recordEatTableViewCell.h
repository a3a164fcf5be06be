#pragma once

#include "record/RecordDayData.h"
#include "record/tab/RecordListCellBase.h"

// The record tab's eat row once the day has records of that kind.
class recordEatTableViewCell final : public RecordListCellBase
{
    Q_OBJECT
public:
    explicit recordEatTableViewCell(QWidget *parent = nullptr);

    // The day's records of this kind, one view per record in view.
    void setArray(const RecordList<DietRecord> &records);

    std::function<void()> recordEatTableViewCellBlock;

protected:
    QWidget *makeRecordView(QWidget *parent) override;
    void fillRecordView(QWidget *view, int index) override;
    void rightButtonClick() override;

private:
    RecordList<DietRecord> m_records;
};
