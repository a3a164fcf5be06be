/*
 * Gives a value sheet its fixed height and save gap, works out the strip for the pickers, and
 * sends a tap on save to the subclass's sureButton.
 */
#include "record/sheets/PickerSheetBase.h"

#include "platform/ui/Button.h"

namespace {
constexpr int kBodyHeight = 330;
constexpr int kPickersTop = 56;
// 175 in all, which leaves 330 - 56 - 175 - 22 - 44 = 33 under the save button.
constexpr int kPickersHeight = 35 * 5;
// The save button sits 22 points under the pickers.
constexpr int kSaveGap = kBodyHeight - kPickersTop - kPickersHeight - 22 - 44;
} // namespace

PickerSheetBase::PickerSheetBase(const QRect &frame, const QString &title, QWidget *parent)
    : ValueSheet(frame, title, kBodyHeight, kSaveGap, parent)
{
    connect(saveButton(), &QAbstractButton::clicked, this, &PickerSheetBase::sureButton);
}

QRect PickerSheetBase::pickerArea() const
{
    const QRect p = body()->geometry();
    return {p.x(), p.y() + kPickersTop, p.width(), kPickersHeight};
}
