#pragma once

#include "record/sheets/ValueSheet.h"

// The value picker sheets (step target, current weight, water): a value sheet 330 points high
// whose pickers stand in one row under the title.
class PickerSheetBase : public ValueSheet
{
    Q_OBJECT
public:
    explicit PickerSheetBase(const QRect &frame, const QString &title, QWidget *parent = nullptr);

    QLabel *titlelabel() const { return titleLabel(); }
    Button *sureButtonWidget() const { return saveButton(); }
    // Area of the body where the pickers go, in the sheet's coordinates.
    QRect pickerArea() const;

public slots:
    virtual void sureButton() = 0;
    void closeButton() { closeSheet(); }
};
