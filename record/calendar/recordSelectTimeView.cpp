#include "record/calendar/recordSelectTimeView.h"

#include "record/calendar/EBCalendarView.h"

recordSelectTimeView::recordSelectTimeView(const QRect &frame, QWidget *parent) : QWidget(parent)
{
    setGeometry(frame);
    m_backView = new QWidget(this);
    m_backView->setAttribute(Qt::WA_StyledBackground);
    m_backView->setStyleSheet(QStringLiteral("background:rgba(0,0,0,0.45);"));
    m_backView->setGeometry(rect());
    m_calendarView = new EBCalendarView(QRect(0, 0, frame.width(), 280), this);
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
    hide();
    deleteLater();
}

void recordSelectTimeView::resizeEvent(QResizeEvent *)
{
    m_backView->setGeometry(rect());
    if (m_calendarView)
        m_calendarView->resize(width(), m_calendarView->height());
}
