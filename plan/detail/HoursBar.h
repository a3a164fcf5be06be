#pragma once

#include <QWidget>

// A rounded bar split into fasting (green) and eating (yellow) parts of a 24-hour day.
class HoursBar final : public QWidget
{
    Q_OBJECT
public:
    explicit HoursBar(QWidget *parent = nullptr);
    void setFastingHours(int hours);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_fasting = 12;
};
