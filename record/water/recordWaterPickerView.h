#pragma once

#include "record/sheets/PickerSheetBase.h"

#include <QStringList>
#include <functional>

class WheelPicker;

// The goal or cup-size sheet of the water page: one column of values, always opening on row 0.
class recordWaterPickerView final : public PickerSheetBase
{
    Q_OBJECT
public:
    recordWaterPickerView(const QRect &frame, const QStringList &array, QWidget *parent = nullptr);

    void setRecordWaterPickerViewBlock(std::function<void()> block) { m_block = std::move(block); }
    WheelPicker *onePicker() const { return m_picker; }
    const QStringList &arr() const { return m_arr; }
    int pickerRow() const { return m_pickerRow; }
    void selectRow(int row);

public slots:
    void sureButton() override;
    void closeButtonclick() { closeButton(); }

private:
    WheelPicker *m_picker = nullptr;
    QStringList m_arr;
    int m_pickerRow = 0;
    std::function<void()> m_block;
};
