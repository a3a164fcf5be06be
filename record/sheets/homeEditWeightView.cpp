/*
 * Shows one wheel for whole kilograms and one for tenths, and saves the weight they stand on.
 * m_kgRow and m_tenthRow follow the wheels: rowPicked updates them, and selectRows reads them back
 * after setting the wheels in code. openOn remembers the text it was given and the rows that show
 * it, and sureButton compares against those rows to choose between that text and one built from
 * the wheels.
 */
#include "record/sheets/homeEditWeightView.h"

#include "platform/ui/Fonts.h"
#include "platform/ui/PlainLabel.h"
#include "platform/ui/Theme.h"
#include "platform/ui/WheelPicker.h"
#include "record/RecordApi.h"
#include "record/sheets/SheetValues.h"

#include <QLabel>

homeEditWeightView::homeEditWeightView(const QRect &frame, QWidget *parent)
    : PickerSheetBase(frame, QStringLiteral("记录当前体重"), parent)
{
    const QRect area = pickerArea();
    // Wheel, dot, wheel and unit are centred as one group 240 wide; in an area 375 wide it starts
    // 67 from the left.
    const int left = area.x() + (area.width() - (90 + 24 + 90 + 36)) / 2;
    m_kg = new WheelPicker(this);
    m_kg->setRows(SheetValues::kilograms());
    m_kg->setAccessibleName(QStringLiteral("体重整数"));
    m_kg->setGeometry(left, area.y(), 90, area.height());
    auto *dot = PlainLabel::make(this, Fonts::medium(24), Theme::color(Theme::Colour::Brand), QStringLiteral("."),
                                 Qt::AlignCenter);
    dot->setGeometry(left + 90, area.center().y() - 16, 24, 30);
    m_tenth = new WheelPicker(this);
    m_tenth->setRows(SheetValues::tenths());
    m_tenth->setAccessibleName(QStringLiteral("体重小数"));
    m_tenth->setGeometry(left + 114, area.y(), 90, area.height());
    auto *unit =
        PlainLabel::make(this, Fonts::medium(16), Theme::color(Theme::Colour::TextPrimary), QStringLiteral("kg"));
    unit->setGeometry(left + 208, area.center().y() - 12, 36, 24);
    connect(m_kg, &WheelPicker::rowPicked, this, [this](int row) { m_kgRow = row; });
    connect(m_tenth, &WheelPicker::rowPicked, this, [this](int row) { m_tenthRow = row; });
    selectRows(SheetValues::defaultKilogramRow, 0);
}

const QStringList &homeEditWeightView::weightArray() const
{
    return SheetValues::kilograms();
}
const QStringList &homeEditWeightView::flotArray() const
{
    return SheetValues::tenths();
}

void homeEditWeightView::selectRows(int kilogramRow, int tenthRow)
{
    m_kg->setCurrentRow(kilogramRow);
    m_tenth->setCurrentRow(tenthRow);
    // Read back from the wheel instead of copied from the argument, so the fields hold the row it
    // really stands on.
    m_kgRow = m_kg->currentRow();
    m_tenthRow = m_tenth->currentRow();
}

void homeEditWeightView::openOn(const QString &weight)
{
    int kg = 0;
    int tenth = 0;
    if (!SheetValues::weightRows(weight, &kg, &tenth))
        return;
    selectRows(kg, tenth);
    // Taken after selectRows, so a later comparison is with the rows the wheels settled on.
    m_openedKgRow = m_kgRow;
    m_openedTenthRow = m_tenthRow;
    m_openedWeight = weight.trimmed();
}

void homeEditWeightView::sureButton()
{
    // The opened rows stay -1 until openOn accepts a weight, so the default rows never count as
    // untouched. Opened on "72.46", the wheels show 72.5 and an untouched save still sends
    // "72.46"; so does one after moving away and back.
    const bool untouched = m_kgRow == m_openedKgRow && m_tenthRow == m_openedTenthRow;
    const QString weight = untouched ? m_openedWeight : SheetValues::weightText(m_kgRow, m_tenthRow);
    saveAndClose([this, weight](Finish finish) { RecordApi::setCurrentWeight(weight, this, std::move(finish)); },
                 m_block);
}
