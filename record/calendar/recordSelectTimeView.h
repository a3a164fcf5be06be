#pragma once

#include <QDate>
#include <QPointer>
#include <QWidget>
#include <functional>

#include "record/calendar/EBCalendarView.h"

// The record tab's calendar popup: a dimmed backdrop with the month calendar on top. A picked day
// goes to the completion as "yyyy-MM-dd"; the calendar's left button removes the popup.
class recordSelectTimeView final : public QWidget
{
    Q_OBJECT
public:
    explicit recordSelectTimeView(const QRect &frame, QWidget *parent = nullptr);

    void setRecordSelectTimeViewBlok(std::function<void(const QString &day)> block) { m_block = std::move(block); }
    EBCalendarView *calendarView() const { return m_calendarView; }
    QWidget *backView() const { return m_backView; }
    void calendarViewDidSelectedDate(EBCalendarView *calendar, const QDate &date);
    void removeFromSuperview();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *m_backView = nullptr;
    QPointer<EBCalendarView> m_calendarView;
    std::function<void(const QString &)> m_block;
};
