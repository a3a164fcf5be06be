#include "record/tab/recordStateTableViewCell.h"

#include "record/tab/recordStateSubView.h"

recordStateTableViewCell::recordStateTableViewCell(QWidget *parent)
    : RecordListCellBase(QStringLiteral("record_state"), QStringLiteral("状况记录"), 175, 130, parent)
{
}

QWidget *recordStateTableViewCell::makeRecordView(QWidget *parent)
{
    return new recordStateSubView(parent);
}

void recordStateTableViewCell::fillRecordView(QWidget *view, const QJsonObject &record)
{
    static_cast<recordStateSubView *>(view)->setdict(record);
}

void recordStateTableViewCell::rightButtonClick()
{
    if (recordStateTableViewCellBlock)
        recordStateTableViewCellBlock();
}
