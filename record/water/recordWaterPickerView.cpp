/*
 * Lets the user pick an amount in ml and saves it as a goal or cup size, depending on the list
 * given. The wheel reports each pick into m_pickerRow, while openOn remembers the user's own value
 * and the row standing in for it. On saving, sureButton compares the two rows to decide which
 * value to send.
 */
#include "record/water/recordWaterPickerView.h"

#include "platform/ui/Fonts.h"
#include "platform/ui/PlainLabel.h"
#include "platform/ui/Theme.h"
#include "platform/ui/WheelPicker.h"
#include "record/RecordApi.h"
#include "record/sheets/SheetValues.h"
#include "record/water/RecordWaterLogic.h"

#include <QLabel>

recordWaterPickerView::recordWaterPickerView(const QRect &frame, const QStringList &array, QWidget *parent)
    : PickerSheetBase(frame, QString(), parent), m_arr(array)
{
    m_picker = new WheelPicker(this);
    m_picker->setRows(m_arr);
    m_picker->setAccessibleName(QStringLiteral("数值"));
    const QRect area = pickerArea();
    m_picker->setGeometry(area.x() + (area.width() - 90) / 2, area.y(), 90, area.height());
    auto *unit =
        PlainLabel::make(this, Fonts::medium(16), Theme::color(Theme::Colour::TextPrimary), QStringLiteral("ml"));
    unit->setGeometry(m_picker->geometry().right() + 4, area.center().y() - 12, 40, 24);
    connect(m_picker, &WheelPicker::rowPicked, this, [this](int row) { m_pickerRow = row; });
}

void recordWaterPickerView::selectRow(int row)
{
    m_picker->setCurrentRow(row);
    // Read back from the wheel, so the member matches the row it really shows.
    m_pickerRow = m_picker->currentRow();
}

void recordWaterPickerView::openOn(const QString &value)
{
    int row = 0;
    if (!SheetValues::nearestRow(m_arr, value, &row))
        return;
    selectRow(row);
    // Must follow selectRow, which sets m_pickerRow. If "250" opens on a neighbouring row and the
    // wheel rests there at saving, "250" is sent, even after scrolling away and back.
    m_openedRow = m_pickerRow;
    m_openedValue = value.trimmed();
}

void recordWaterPickerView::sureButton()
{
    if (m_arr.isEmpty())
        return;
    // One save at a time (the sheet's save step): a second tap would send it twice.
    const JXParameters choice = m_pickerRow == m_openedRow ? RecordWaterLogic::updateParameters(m_arr, m_openedValue)
                                                           : RecordWaterLogic::updateParameters(m_arr, m_pickerRow);
    // The choice is captured by value, so the save step doesn't depend on this method's locals.
    saveAndClose([this, choice](Finish finish) { RecordApi::updateWater(choice, this, std::move(finish)); },
                 [this] {
                     if (m_block)
                         m_block();
                 });
}
