#pragma once

#include <QWidget>

// The four BMI bands as a coloured strip with their names underneath.
class WeightBandScale final : public QWidget
{
    Q_OBJECT
public:
    explicit WeightBandScale(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};
