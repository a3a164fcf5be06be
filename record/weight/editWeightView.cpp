/*
 * Sets the initial and the target weight with two pairs of wheels, one for kilograms and one for
 * tenths. pickRow is the common path for turned wheels and for prefilled values, and keeps the
 * four stored rows in step with the wheels. openOn also remembers the rows and text it started
 * from, and saveButtonClick compares against them to choose what to send.
 */
#include "record/weight/editWeightView.h"

#include "platform/ui/Button.h"
#include "platform/ui/WheelPicker.h"
#include "record/sheets/SheetValues.h"
#include "record/weight/WeightApi.h"
#include "record/weight/WeightPickerRow.h"

#include <QPointer>

namespace {
constexpr int kBodyHeight = 380;
constexpr int kRowHeight = 105; // three picker rows
} // namespace

editWeightView::editWeightView(const QRect &frame, QWidget *parent)
    : WeightSheetBase(frame, QStringLiteral("设置目标体重"), kBodyHeight, parent)
{
    auto *initial = new WeightPickerRow(QStringLiteral("初始体重"), QStringLiteral("初始体重"), body());
    auto *target = new WeightPickerRow(QStringLiteral("目标体重"), QStringLiteral("目标体重"), body());
    m_initialRow = initial;
    m_targetRow = target;
    m_one = initial->kilograms();
    m_two = initial->tenths();
    m_three = target->kilograms();
    m_four = target->tenths();
    // One handler serves the four wheels; the captured picker tells pickRow which stored row to
    // change.
    for (WheelPicker *picker : {m_one, m_two, m_three, m_four})
        connect(picker, &WheelPicker::rowPicked, this, [this, picker](int row) { pickRow(picker, row); });
    m_one->setCurrentRow(m_oneRow);
    m_three->setCurrentRow(m_threeRow);
    connect(saveButtonWidget(), &QAbstractButton::clicked, this, &editWeightView::saveButtonClick);
    disconnect(closeButtonWidget(), &QAbstractButton::clicked, this, nullptr);
    connect(closeButtonWidget(), &QAbstractButton::clicked, this, &editWeightView::cancleButtonClcik);
    layoutSheet();
}

const QStringList &editWeightView::weightArray() const
{
    return SheetValues::kilograms();
}
const QStringList &editWeightView::flotArray() const
{
    return SheetValues::tenths();
}

void editWeightView::pickRow(WheelPicker *picker, int row)
{
    if (!picker)
        return;
    // A wheel already on the row is left alone; the call is needed when the row comes from openOn.
    if (picker->currentRow() != row)
        picker->setCurrentRow(row);
    row = picker->currentRow(); // clamped to the list
    if (picker == m_one)
        m_oneRow = row;
    else if (picker == m_two)
        m_twoRow = row;
    else if (picker == m_three)
        m_threeRow = row;
    else if (picker == m_four)
        m_fourRow = row;
}

void editWeightView::openOn(const QString &initial, const QString &target, const QString &current)
{
    int kg = 0;
    int tenth = 0;
    // Without a readable initial weight the current one is offered. If neither can be read, the
    // wheels stay on their default rows.
    const QString shownInitial = SheetValues::weightRows(initial, &kg, &tenth) ? initial : current;
    if (SheetValues::weightRows(shownInitial, &kg, &tenth)) {
        pickRow(m_one, kg);
        pickRow(m_two, tenth);
        // The rows are taken after pickRow, so they are the clamped ones that the save will
        // compare with.
        m_openedInitial = {m_oneRow, m_twoRow, shownInitial.trimmed()};
    }
    if (SheetValues::weightRows(target, &kg, &tenth)) {
        pickRow(m_three, kg);
        pickRow(m_four, tenth);
        m_openedTarget = {m_threeRow, m_fourRow, target.trimmed()};
    }
}

void editWeightView::saveButtonClick()
{
    // Wheels standing where they opened send the opening text itself, not one rebuilt from the
    // rows, so saving unchanged keeps the number as it was written. A wheel turned away and back
    // counts as unchanged; moving either wheel of a pair rebuilds that weight alone.
    const auto weight = [](const Opened &opened, int kgRow, int tenthRow) {
        return kgRow == opened.kgRow && tenthRow == opened.tenthRow ? opened.text
                                                                    : SheetValues::weightText(kgRow, tenthRow);
    };
    const QString initial = weight(m_openedInitial, m_oneRow, m_twoRow);
    const QString target = weight(m_openedTarget, m_threeRow, m_fourRow);
    // This sheet leaves the window before the tab reloads.
    saveAndClose([this, initial,
                  target](Finish finish) { WeightApi::setInitialWeight(initial, target, this, std::move(finish)); },
                 editWeightViewBlock, CloseOrder::BeforeDone);
}

void editWeightView::cancleButtonClcik()
{
    removeSheet();
}

void editWeightView::layoutBody()
{
    // Both rows are made before either pointer is stored, so this test covers m_targetRow as well.
    if (!m_initialRow)
        return;
    m_initialRow->setGeometry(0, 62, width(), kRowHeight);
    // Starts at 62 + 105 + 14 = 181 and ends at 286.
    m_targetRow->setGeometry(0, 62 + kRowHeight + 14, width(), kRowHeight);
}
