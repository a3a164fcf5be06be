#pragma once

#include "record/sheets/ValueSheet.h"

#include <QStringList>

class WheelPicker;

// The weight sheets: a value sheet whose body holds the controls and whose save button sits 24
// points above the body's foot.
class WeightSheetBase : public ValueSheet
{
    Q_OBJECT
public:
    WeightSheetBase(const QRect &frame, const QString &title, int bodyHeight, QWidget *parent)
        : ValueSheet(frame, title, bodyHeight, 24, parent)
    {
    }

    Button *saveButtonWidget() const { return saveButton(); }

    // A picker column in the shared look: one column of the given width, rows 35 points high.
    static WheelPicker *makePicker(const QStringList &rows, int width, const QString &accessibleName, QWidget *parent);

public slots:
    void removeSheet() { closeSheet(); }
};
