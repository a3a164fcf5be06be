#pragma once

#include "record/calendar/EBCalendarModel.h"

#include <QDate>
#include <QList>
#include <QWidget>
#include <functional>

class EBCalendarDayCell;
class EBCalenderNavigationView;
class EBCalenderWeekView;

// The month calendar: title bar, weekday row and the day grid of the month of today. Tapping a day
// reports it; the title bar's left button closes.
class EBCalendarView final : public QWidget
{
    Q_OBJECT
public:
    explicit EBCalendarView(const QRect &frame, QWidget *parent = nullptr);

    void createMonthData(const QDate &date);

    EBCalenderNavigationView *navigationView() const { return m_navigationView; }
    EBCalenderWeekView *weekView() const { return m_weekView; }
    QWidget *collectionView() const { return m_collectionView; }
    const QList<EBCalendarModel> &dates() const { return m_dates; }
    qint64 currentYear() const { return m_currentYear; }
    qint64 currentMonth() const { return m_currentMonth; }
    QDate selectedDate() const { return m_selectedDate; }
    QList<EBCalendarDayCell *> cells() const { return m_cells; }
    // Taps cell i (what a tap on the grid does).
    void didSelectItem(int index);

    // Delegate (the popup) and the close callback.
    std::function<void(EBCalendarView *, const QDate &)> didSelectedDate;
    std::function<void()> ebcalendarClose;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void reloadData();
    void layoutParts();
    int gridTop() const;

    EBCalenderNavigationView *m_navigationView = nullptr;
    EBCalenderWeekView *m_weekView = nullptr;
    QWidget *m_collectionView = nullptr;
    QList<EBCalendarDayCell *> m_cells;
    QList<EBCalendarModel> m_dates;
    qint64 m_currentYear = 0;
    qint64 m_currentMonth = 0;
    QDate m_selectedDate;
};
