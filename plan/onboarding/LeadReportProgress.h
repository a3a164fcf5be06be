#pragma once

#include <QString>

// The report animation's counting: 100 ticks, each adding 1 % to the bar and showing the percentage
// reached before it (0 % on the first tick, 99 % on the last).
class LeadReportProgress final
{
public:
    static constexpr int kTicks = 100;
    static constexpr int kIntervalMs = 60;

    // Advances one tick; returns true when this tick was the last one. Ticks after the last do
    // nothing and return false, so the end is reported exactly once.
    bool tick();

    int indexs() const { return m_indexs; }
    double progress() const { return m_progress; }
    QString percentText() const { return m_percentText; }
    bool finished() const { return m_indexs >= kTicks; }

private:
    int m_indexs = 0;
    double m_progress = 0.0;
    QString m_percentText;
};
