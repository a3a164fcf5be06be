#pragma once

#include <QString>

// The day the record tab follows, as one value: the day shown ("yyyy-MM-dd"), whether it was today
// when its records arrived, whether the tab follows the date, and the newest request (its day and
// whether it was picked in the calendar). Today's date is handed in, never read here.
class RecordDay final
{
public:
    // Today, followed: a fresh tab, or one after an account change.
    static RecordDay today(const QString &today);

    const QString &shown() const { return m_shown; }
    const QString &requested() const { return m_requested; }
    bool isNow() const { return m_isNow; }
    bool followsToday() const { return m_followsToday; }
    bool requestedPick() const { return m_requestedPick; }

    // The day an appearance or a refresh asks for: a picked day not yet shown, else today when the
    // tab follows the date, else the day shown.
    QString toAsk(const QString &today) const;
    // A request for `day` goes out (`pick`: chosen in the calendar). A picked day asked again before
    // it is shown stays a pick, so its failure is still said.
    void asked(const QString &day, bool pick);
    // The records of `day`, asked while today was `askedToday`, arrived when today is `today`: the
    // day is shown. Asking for today's date follows the date from then on.
    void answered(const QString &day, const QString &askedToday, const QString &today);
    // The newest request failed: the day shown stays the one asked for next.
    void failed();

    bool operator==(const RecordDay &) const = default;

private:
    QString m_shown;
    QString m_requested;
    bool m_isNow = true;
    bool m_followsToday = true;
    bool m_requestedPick = false;
};
