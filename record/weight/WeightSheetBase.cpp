/*
 * Builds a wheel picker under the given parent, sized to show five rows of 35 points, 175 in
 * height.
 */
#include "record/weight/WeightSheetBase.h"

#include "platform/ui/WheelPicker.h"

WheelPicker *WeightSheetBase::makePicker(const QStringList &rows, int width, const QString &accessibleName,
                                         QWidget *parent)
{
    auto *picker = new WheelPicker(parent);
    picker->setRows(rows);
    picker->setRowHeight(35);
    picker->setAccessibleName(accessibleName);
    picker->resize(width, 35 * 5);
    return picker;
}
