/*
 * Shows one wheel of step targets and saves the chosen one. m_row follows the wheel, through
 * rowPicked or by reading it back in selectRow. openOn keeps the given target and the row that
 * shows it, so sureButton can tell whether the wheel still stands there.
 */
#include "record/sheets/recordSetWalkView.h"

#include "platform/ui/Fonts.h"
#include "platform/ui/PlainLabel.h"
#include "platform/ui/Theme.h"
#include "platform/ui/WheelPicker.h"
#include "record/RecordApi.h"
#include "record/sheets/SheetValues.h"

#include <QLabel>

recordSetWalkView::recordSetWalkView(const QRect &frame, QWidget *parent)
    : PickerSheetBase(frame, QStringLiteral("设置步数目标"), parent)
{
    m_picker = new WheelPicker(this);
    m_picker->setRows(SheetValues::stepTargets());
    m_picker->setAccessibleName(QStringLiteral("步数目标"));
    const QRect area = pickerArea();
    // Centres the wheel alone, with the unit to its right; in an area 375 wide it starts 117 from
    // the left.
    m_picker->setGeometry(area.x() + (area.width() - 140) / 2, area.y(), 140, area.height());
    auto *unit =
        PlainLabel::make(this, Fonts::medium(16), Theme::color(Theme::Colour::TextPrimary), QStringLiteral("步"));
    unit->setGeometry(m_picker->geometry().right() + 4, area.center().y() - 12, 40, 24);
    connect(m_picker, &WheelPicker::rowPicked, this, [this](int row) { m_row = row; });
    selectRow(SheetValues::defaultStepRow);
}

const QStringList &recordSetWalkView::weightArray() const
{
    return SheetValues::stepTargets();
}

void recordSetWalkView::selectRow(int row)
{
    m_picker->setCurrentRow(row);
    m_row = m_picker->currentRow();
}

void recordSetWalkView::openOn(const QString &target)
{
    int row = 0;
    // An unusable target leaves the default row in place and m_openedRow as it was.
    if (!SheetValues::stepRow(target, &row))
        return;
    selectRow(row);
    m_openedRow = m_row;
    m_openedTarget = target.trimmed();
}

void recordSetWalkView::sureButton()
{
    // A target between two rows survives an unchanged save: "8040" opens on 8000 but is sent as
    // "8040". Another row sends its own list text.
    const QString target = m_row == m_openedRow ? m_openedTarget : SheetValues::stepTarget(m_row);
    saveAndClose([this, target](Finish finish) { RecordApi::setStepTarget(target, this, std::move(finish)); }, m_block);
}
