#pragma once

#include "record/sheets/PickerSheetBase.h"

#include <QStringList>
#include <functional>

class WheelPicker;

// The goal or cup-size sheet of the water page: one column of values. It opens on the row nearest
// the user's value when told it (openOn), else on row 0, so an untouched save keeps the goal.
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
    // Shows the user's value ("2000"); an unknown one leaves row 0. Saved on that row, the sheet
    // sends the user's value as it came, so it stays as it is, also one between two rows (250 ml).
    void openOn(const QString &value);

public slots:
    void sureButton() override;
    void closeButtonclick() { closeButton(); }

private:
    WheelPicker *m_picker = nullptr;
    QStringList m_arr;
    int m_pickerRow = 0;
    int m_openedRow = -1; // the row showing the user's value
    QString m_openedValue;
    std::function<void()> m_block;
};
