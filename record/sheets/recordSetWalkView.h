#pragma once

#include "record/sheets/PickerSheetBase.h"

#include <QStringList>
#include <functional>

class WheelPicker;

// The daily step-target sheet: one picker from 500 to 50900 steps, 12000 at opening.
class recordSetWalkView final : public PickerSheetBase
{
    Q_OBJECT
public:
    explicit recordSetWalkView(const QRect &frame, QWidget *parent = nullptr);

    void setRecordSetWalkViewBlock(std::function<void()> block) { m_block = std::move(block); }
    WheelPicker *walkPicker() const { return m_picker; }
    const QStringList &weightArray() const;
    int weightSelectRow() const { return m_row; }
    void selectRow(int row);

public slots:
    void sureButton() override;

private:
    WheelPicker *m_picker = nullptr;
    int m_row = 0;
    std::function<void()> m_block;
};
