#pragma once

#include <QWidget>

class QLineEdit;

// First page of the short questionnaire: height, current weight and target weight.
class problrmOneView final : public QWidget
{
    Q_OBJECT
public:
    explicit problrmOneView(QWidget *parent = nullptr);

    QLineEdit *height = nullptr;
    QLineEdit *weight = nullptr;
    QLineEdit *target = nullptr;
};
