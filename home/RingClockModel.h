#pragma once

#include "home/PlanEntity.h"
#include "platform/ui/Theme.h"

#include <QJsonArray>
#include <QString>

// What the ring clock shows, worked out from the current-plan reply and the monotonic time,
// without any widget. The counters never drift: each update keeps the reply's elapsed and
// remaining seconds with the instant they arrived, and every tick shows them advanced by the
// whole seconds since then.
class RingClockModel final
{
public:
    enum class Branch { None, A, B, C };

    // Top of the elapsed caption inside the ring, by branch. Without a remaining row (plan "17") the
    // caption and the counter below it stand in the middle of the ring, clear of the stage marks.
    static constexpr int defaultCaptionTop = 52;
    static constexpr int centredCaptionTop = 80;

    struct Display
    {
        QString eatLabel = QStringLiteral("断食时间");
        QString eatTime = QStringLiteral("00:00:00");
        QString shengyuLable = QStringLiteral("剩余时间");
        QString shengyuTime = QStringLiteral("00:00:00");
        QString startTime = QStringLiteral("--:--:--");
        QString endTime = QStringLiteral("--:--:--");
        bool remainingVisible = true; // shengyuLable, shengyuTime
        bool timesVisible = true;     // startTime, endTime and their two captions
        bool buttonVisible = false;
        QString buttonTitle;
        QString buttonColor = Theme::hex(Theme::Colour::Brand);
        int captionTop = defaultCaptionTop;
    };

    // "%02d:%02d:%02d" of hours, minutes and seconds; a negative duration gets one leading minus
    // sign ("-00:05:00"); hours may run past 99.
    static QString timeFormatted(qint64 seconds);

    // Elapsed or remaining seconds beyond ten years are nonsense from the service (a text too large
    // for the accessor arrives as 2^31 - 1); they count as missing (0), and the counters saturate
    // instead of overflowing.
    static constexpr qint64 maxPlausibleSeconds = 10LL * 366 * 24 * 3600;

    // Takes a new reply received at the monotonic instant nowMs.
    void update(const PlanEntity &entity, qint64 nowMs);
    // No plan runs: no phase, nothing counting, no marks (the next update starts afresh).
    void clear();
    // Advances the counters to nowMs. True when the remaining time has just gone from one second or
    // more to zero or below (the owner reloads); a skipped tick still reports it once.
    bool tick(qint64 nowMs);
    // Milliseconds from nowMs until the shown seconds next change: ticks stay on the whole seconds
    // since the reply arrived, whatever delayed the previous one.
    qint64 msToNextTick(qint64 nowMs) const;

    const Display &display() const { return m_display; }
    Branch branch() const { return m_branch; }
    bool hasData() const { return m_branch != Branch::None; }
    qint64 elapsed() const { return m_elapsed; }
    qint64 remaining() const { return m_remaining; }
    double progress() const { return m_progress; }
    bool showsPlannedEnd() const { return m_showsPlannedEnd; }

    // The stage marks of the last update; marksChanged tells whether they differ from the ones
    // built before (or none were built), so the view rebuilds them.
    const QJsonArray &marks() const { return m_marks; }
    bool marksChanged() const { return m_marksChanged; }
    // The phase button drops the marks so the next update builds them again.
    void dropMarks();
    void marksBuilt();

private:
    void showPhaseButton(const PlanEntity &entity, bool fasting);

    Display m_display;
    Branch m_branch = Branch::None;
    qint64 m_baseElapsed = 0;
    qint64 m_baseRemaining = 0;
    qint64 m_baseMs = 0;
    qint64 m_elapsed = 0;
    qint64 m_remaining = 0;
    double m_progress = 0.0001;
    bool m_showsPlannedEnd = false;
    QJsonArray m_marks;
    QJsonArray m_builtMarks;
    bool m_hasBuiltMarks = false;
    bool m_marksChanged = false;
};
