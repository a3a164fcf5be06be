/*
 * Supplies the body-state records and their views to the list base, which asks for them as the
 * list scrolls.
 */
#include "record/tab/recordStateTableViewCell.h"

#include "record/tab/recordStateSubView.h"

// A pitch of 175 with a height of 130 leaves 45 between records: below the 63 header, record 1
// starts at 238.
recordStateTableViewCell::recordStateTableViewCell(QWidget *parent)
    : RecordListCellBase(QStringLiteral("record_state"), QStringLiteral("状况记录"), 175, 130, parent)
{
}

QWidget *recordStateTableViewCell::makeRecordView(QWidget *parent)
{
    return new recordStateSubView(parent);
}

void recordStateTableViewCell::setArray(const RecordList<BodyRecord> &records)
{
    // The new list must be in place before showRecords, whose fills read it by index.
    m_records = records;
    showRecords(int(records.size()));
}

void recordStateTableViewCell::fillRecordView(QWidget *view, int index)
{
    static_cast<recordStateSubView *>(view)->setdict(m_records.at(index));
}

void recordStateTableViewCell::rightButtonClick()
{
    if (recordStateTableViewCellBlock)
        recordStateTableViewCellBlock();
}
