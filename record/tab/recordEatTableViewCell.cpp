/*
 * Supplies the diet records and their views to the list base, which decides when a view is made or
 * filled.
 */
#include "record/tab/recordEatTableViewCell.h"

#include "record/tab/recordEatSubView.h"

recordEatTableViewCell::recordEatTableViewCell(QWidget *parent)
    : RecordListCellBase(QStringLiteral("record_eat"), QStringLiteral("饮食记录"), 110, 110, parent)
{
}

QWidget *recordEatTableViewCell::makeRecordView(QWidget *parent)
{
    return new recordEatSubView(parent);
}

void recordEatTableViewCell::setArray(const RecordList<DietRecord> &records)
{
    // Stored before showRecords, which may fill views from m_records at once.
    m_records = records;
    showRecords(int(records.size()));
}

void recordEatTableViewCell::fillRecordView(QWidget *view, int index)
{
    // The cast holds because makeRecordView creates nothing but this type.
    static_cast<recordEatSubView *>(view)->setdict(m_records.at(index));
}

void recordEatTableViewCell::rightButtonClick()
{
    if (recordEatTableViewCellBlock)
        recordEatTableViewCellBlock();
}
