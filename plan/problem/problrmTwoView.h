#pragma once

#include <QStringList>
#include <QWidget>

class QLabel;
class WheelPicker;

// A meal-time page of the short questionnaire: hour and minute wheels under a title.
class problrmTwoView final : public QWidget
{
    Q_OBJECT
public:
    explicit problrmTwoView(QWidget *parent = nullptr);

    QLabel *titleLane = nullptr;
    WheelPicker *onePicker = nullptr;
    WheelPicker *twoPicker = nullptr;

    static const QStringList &Marray();
    static const QStringList &Sarray();
};
