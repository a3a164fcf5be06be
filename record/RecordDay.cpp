/*
 * Keeps the day on screen apart from the day last requested, so that a reload knows which one to
 * ask for until answered() or failed() settles the request.
 */
#include "record/RecordDay.h"

RecordDay RecordDay::today(const QString &today)
{
    RecordDay day;
    day.m_shown = today;
    day.m_requested = today;
    return day;
}

QString RecordDay::toAsk(const QString &today) const
{
    if (m_requestedPick && !m_requested.isEmpty() && m_requested != m_shown)
        return m_requested;
    return m_followsToday ? today : m_shown;
}

void RecordDay::asked(const QString &day, bool pick)
{
    // A pick of 2024-05-01 asked again with `pick` false stays a pick; a different day takes the
    // new flag.
    if (!(m_requestedPick && day == m_requested))
        m_requestedPick = pick;
    m_requested = day;
}

void RecordDay::answered(const QString &day, const QString &askedToday, const QString &today)
{
    m_requestedPick = false;
    m_shown = day;
    // Compared with the date at asking time: an answer that arrives after midnight still follows
    // the date, while m_isNow turns false.
    m_followsToday = day == askedToday;
    m_isNow = day == today;
}

void RecordDay::failed()
{
    m_requested = m_shown;
    m_requestedPick = false;
}
