#pragma once

#include <QDate>
#include <QPointer>
#include <functional>

#include "platform/ui/Sheet.h"
#include "record/calendar/EBCalendarView.h"

// The record tab's calendar popup: a dimmed backdrop with the month calendar on top. A picked day
// goes to the completion as "yyyy-MM-dd"; the calendar's left button (and Esc) removes the popup.
class recordSelectTimeView final : public Sheet
{
    Q_OBJECT
public:
    explicit recordSelectTimeView(const QRect &frame, QWidget *parent = nullptr);

    void setRecordSelectTimeViewBlok(std::function<void(const QString &day)> block) { m_block = std::move(block); }
    EBCalendarView *calendarView() const { return m_calendarView; }
    // The backdrop behind the calendar is the popup's own.
    QWidget *backView() { return this; }
    void calendarViewDidSelectedDate(EBCalendarView *calendar, const QDate &date);
    void removeFromSuperview();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QPointer<EBCalendarView> m_calendarView;
    std::function<void(const QString &)> m_block;
};
