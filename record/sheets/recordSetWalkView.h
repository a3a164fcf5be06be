#pragma once

#include "record/sheets/PickerSheetBase.h"

#include <QStringList>
#include <functional>

class WheelPicker;

// The daily step-target sheet: one picker from 500 to 50900 steps. It opens on 12000 unless told the
// user's target (openOn).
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
    // Shows the user's target ("8000"); an unknown one leaves 12000. Saved on that row, the sheet
    // sends the user's target as it came, so it stays as it is, also one between two rows.
    void openOn(const QString &target);

public slots:
    void sureButton() override;

private:
    WheelPicker *m_picker = nullptr;
    int m_row = 0;
    int m_openedRow = -1; // the row showing the user's target
    QString m_openedTarget;
    std::function<void()> m_block;
};
