#include "record/tab/recordStateTableViewCell.h"

#include "record/tab/recordStateSubView.h"

recordStateTableViewCell::recordStateTableViewCell(QWidget *parent)
    : RecordListCellBase(QStringLiteral("record_state"), QStringLiteral("状况记录"), 175, 130, parent)
{
}

QWidget *recordStateTableViewCell::makeRecordView(const QJsonObject &record, QWidget *parent)
{
    auto *view = new recordStateSubView(parent);
    view->setdict(record);
    return view;
}

void recordStateTableViewCell::rightButtonClick()
{
    if (recordStateTableViewCellBlock)
        recordStateTableViewCellBlock();
}
