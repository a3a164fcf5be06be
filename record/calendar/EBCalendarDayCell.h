#pragma once

#include "record/calendar/EBCalendarModel.h"

#include <QAbstractButton>

// A day of the month grid: the day number in a 25-point circle; today filled green, the picked day
// ringed green.
class EBCalendarDayCell final : public QAbstractButton
{
    Q_OBJECT
public:
    explicit EBCalendarDayCell(QWidget *parent = nullptr);

    void configWithCalendarModel(const EBCalendarModel &model);
    const EBCalendarModel &model() const { return m_model; }
    QString dayText() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    EBCalendarModel m_model;
};
