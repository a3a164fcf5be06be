#pragma once

#include "record/RecordDayData.h"
#include "record/tab/RecordListCellBase.h"

// The record tab's state row once the day has records of that kind.
class recordStateTableViewCell final : public RecordListCellBase
{
    Q_OBJECT
public:
    explicit recordStateTableViewCell(QWidget *parent = nullptr);

    // The day's records of this kind, one view per record in view.
    void setArray(const RecordList<BodyRecord> &records);

    std::function<void()> recordStateTableViewCellBlock;

protected:
    QWidget *makeRecordView(QWidget *parent) override;
    void fillRecordView(QWidget *view, int index) override;
    void rightButtonClick() override;

private:
    RecordList<BodyRecord> m_records;
};
