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

void recordEatTableViewCell::fillRecordView(QWidget *view, const QJsonObject &record)
{
    static_cast<recordEatSubView *>(view)->setdict(record);
}

void recordEatTableViewCell::rightButtonClick()
{
    if (recordEatTableViewCellBlock)
        recordEatTableViewCellBlock();
}
