#pragma once

#include "record/sheets/PickerSheetBase.h"

#include <QStringList>
#include <functional>

class WheelPicker;

// The current-weight sheet: whole kilograms 30 to 300 and tenths, 60.0 at opening.
class homeEditWeightView final : public PickerSheetBase
{
    Q_OBJECT
public:
    explicit homeEditWeightView(const QRect &frame, QWidget *parent = nullptr);

    void setHomeEditViewBlock(std::function<void()> block) { m_block = std::move(block); }
    WheelPicker *weightPiceker() const { return m_kg; }
    WheelPicker *flotPicker() const { return m_tenth; }
    const QStringList &weightArray() const;
    const QStringList &flotArray() const;
    int weightSelectRow() const { return m_kgRow; }
    int flotSelectRow() const { return m_tenthRow; }
    void selectRows(int kilogramRow, int tenthRow);

public slots:
    void sureButton() override;

private:
    WheelPicker *m_kg = nullptr;
    WheelPicker *m_tenth = nullptr;
    int m_kgRow = 0;
    int m_tenthRow = 0;
    std::function<void()> m_block;
};
