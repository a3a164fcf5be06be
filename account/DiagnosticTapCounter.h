#pragma once

#include <QList>
#include <QtGlobal>

// Counts taps on the feedback page's blank area. Each tap drops the count back to 0 ten seconds
// after it was made, so a run of taps counts only while its first tap is under ten seconds old.
class DiagnosticTapCounter final
{
public:
    static constexpr qint64 kResetMs = 10'000;
    static constexpr int kTapsNeeded = 10;

    // Records a tap now (the shared clock) and gives the count after it.
    int tap();
    int count() const;

private:
    void dropExpired(qint64 nowMs);
    QList<qint64> m_taps; // monotonic times of the taps since the last reset
};
