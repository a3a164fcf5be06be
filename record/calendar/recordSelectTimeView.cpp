/*
 * Hosts the calendar in a sheet and connects its two callbacks: a picked day is formatted and
 * passed to the completion, and closing goes to closeSheet. Picking a day does not close the popup
 * here.
 */
#include "record/calendar/recordSelectTimeView.h"

#include "record/calendar/EBCalendarView.h"

recordSelectTimeView::recordSelectTimeView(const QRect &frame, QWidget *parent)
    : Sheet(parent, QColor(0, 0, 0, 114)) // 0.45 of full
{
    setGeometry(frame);
    setAccessibleName(QStringLiteral("选择日期"));
    m_calendarView = new EBCalendarView(QRect(0, 0, frame.width(), 280), this);
    setContent(m_calendarView);
    m_calendarView->didSelectedDate = [this](EBCalendarView *calendar, const QDate &date) {
        calendarViewDidSelectedDate(calendar, date);
    };
    m_calendarView->ebcalendarClose = [this] { removeFromSuperview(); };
}

void recordSelectTimeView::calendarViewDidSelectedDate(EBCalendarView *, const QDate &date)
{
    if (m_block)
        m_block(date.toString(QStringLiteral("yyyy-MM-dd")));
}

void recordSelectTimeView::removeFromSuperview()
{
    closeSheet();
}

void recordSelectTimeView::resizeEvent(QResizeEvent *)
{
    // Only the width follows the popup; the calendar sets its own height from its number of lines.
    if (m_calendarView)
        m_calendarView->resize(width(), m_calendarView->height());
}
