#include "record/tab/recordEatTableViewCell.h"

#include "record/tab/recordEatSubView.h"

recordEatTableViewCell::recordEatTableViewCell(QWidget *parent)
    : RecordListCellBase(QStringLiteral("record_eat"), QStringLiteral("饮食记录"), 110, 110, parent)
{
}

QWidget *recordEatTableViewCell::makeRecordView(const QJsonObject &record, QWidget *parent)
{
    auto *view = new recordEatSubView(parent);
    view->setdict(record);
    return view;
}

void recordEatTableViewCell::rightButtonClick()
{
    if (recordEatTableViewCellBlock)
        recordEatTableViewCellBlock();
}
