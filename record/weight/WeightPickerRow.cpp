/*
 * Builds one weight row from two independent pickers and keeps them together as a block when
 * resized. A full weight takes both the kilograms() and the tenths() picker.
 */
#include "record/weight/WeightPickerRow.h"

#include "platform/ui/Fonts.h"
#include "platform/ui/PlainLabel.h"
#include "platform/ui/Theme.h"
#include "platform/ui/WheelPicker.h"
#include "record/sheets/SheetValues.h"
#include "record/weight/WeightSheetBase.h"

#include <QLabel>

WeightPickerRow::WeightPickerRow(const QString &caption, const QString &accessiblePrefix, QWidget *parent)
    : QWidget(parent)
{
    m_caption = PlainLabel::make(this, Fonts::regular(15), Theme::color(Theme::Colour::TextMuted), caption);
    // The suffixes give the two pickers different accessible names under the same prefix.
    m_kg = WeightSheetBase::makePicker(SheetValues::kilograms(), 90, accessiblePrefix + QStringLiteral("整数"), this);
    m_tenth = WeightSheetBase::makePicker(SheetValues::tenths(), 90, accessiblePrefix + QStringLiteral("小数"), this);
    m_dot = PlainLabel::make(this, Fonts::medium(24), Theme::color(Theme::Colour::Brand), QStringLiteral("."),
                             Qt::AlignCenter);
    m_unit = PlainLabel::make(this, Fonts::medium(16), Theme::color(Theme::Colour::TextPrimary), QStringLiteral("kg"));
}

void WeightPickerRow::resizeEvent(QResizeEvent *)
{
    const int h = height();
    const int mid = h / 2;
    m_caption->setGeometry(20, mid - 12, 80, 24);
    // Kilograms, dot, tenths and unit as one group right of the caption.
    const int group = 90 + 14 + 90 + 30;
    // The group is 224 wide: at width 375 it starts at 100 + 51 / 2 = 125. Below 324 the spare
    // space turns negative, and the lower limit of 100 keeps the pickers off the caption.
    const int left = std::max(100, 100 + (width() - 100 - group) / 2);
    m_kg->setGeometry(left, 0, 90, h);
    m_dot->setGeometry(left + 90, mid - 16, 14, 30);
    m_tenth->setGeometry(left + 104, 0, 90, h);
    m_unit->setGeometry(left + 196, mid - 12, 30, 24);
}
