#pragma once

#include <QWidget>

class QLabel;
class WheelPicker;

// One labelled weight row of a sheet: a caption at the left, then the kilogram and tenths pickers
// joined by a dot and followed by "kg".
class WeightPickerRow final : public QWidget
{
    Q_OBJECT
public:
    WeightPickerRow(const QString &caption, const QString &accessiblePrefix, QWidget *parent);

    WheelPicker *kilograms() const { return m_kg; }
    WheelPicker *tenths() const { return m_tenth; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QLabel *m_caption = nullptr;
    QLabel *m_dot = nullptr;
    QLabel *m_unit = nullptr;
    WheelPicker *m_kg = nullptr;
    WheelPicker *m_tenth = nullptr;
};
