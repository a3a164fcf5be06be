#pragma once

#include "record/sheets/PickerSheetBase.h"

#include <QStringList>
#include <functional>

class WheelPicker;

// The current-weight sheet: whole kilograms 30 to 300 and tenths. It opens on 60.0 unless told the
// user's weight (openOn), so an untouched save never writes a made-up weight over a known one.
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
    // Shows the user's weight ("80.0"); an unknown one leaves 60.0. Saved on those rows, the sheet
    // sends the user's weight as it came.
    void openOn(const QString &weight);

public slots:
    void sureButton() override;

private:
    WheelPicker *m_kg = nullptr;
    WheelPicker *m_tenth = nullptr;
    int m_kgRow = 0;
    int m_tenthRow = 0;
    int m_openedKgRow = -1; // the rows showing the user's weight
    int m_openedTenthRow = -1;
    QString m_openedWeight;
    std::function<void()> m_block;
};
