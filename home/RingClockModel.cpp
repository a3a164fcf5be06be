#include "home/RingClockModel.h"

#include "home/RingGeometry.h"

#include <algorithm>

QString RingClockModel::timeFormatted(qint64 seconds)
{
    const bool negative = seconds < 0;
    // Work on the magnitude so every field stays positive and only one sign is written.
    const quint64 s = negative ? 0 - static_cast<quint64>(seconds) : static_cast<quint64>(seconds);
    const QString text = QStringLiteral("%1:%2:%3")
                             .arg(s / 3600, 2, 10, QLatin1Char('0'))
                             .arg((s / 60) % 60, 2, 10, QLatin1Char('0'))
                             .arg(s % 60, 2, 10, QLatin1Char('0'));
    return negative ? QLatin1Char('-') + text : text;
}

void RingClockModel::update(const PlanEntity &entity, qint64 nowMs)
{
    const bool fasting = entity.isFasting();
    const qint64 remaining = entity.currentRemaining();
    Display &d = m_display;

    if (entity.planId() == QLatin1String("17")) {
        m_branch = Branch::A;
        d.captionTop = centredCaptionTop;
        d.remainingVisible = false;
        d.timesVisible = false;
        d.eatLabel = fasting ? QStringLiteral("断食持续时间") : QStringLiteral("进食持续时间");
        // The phase button keeps whatever it showed.
        m_showsPlannedEnd = false;
    } else {
        d.captionTop = defaultCaptionTop;
        d.remainingVisible = true;
        const QString passedCaption = fasting ? QStringLiteral("断食本应结束于") : QStringLiteral("进食本应结束于");
        bool passed = false;
        if (entity.mod() == QLatin1String("1")) {
            m_branch = Branch::B;
            d.timesVisible = true;
            d.buttonVisible = true;
            d.buttonTitle = entity.button();
            d.buttonColor = fasting ? QStringLiteral("#FFAA47") : QStringLiteral("#27CE99");
            double dot = 0;
            passed = entity.currentTimeDot(&dot) && dot >= 1.0;
        } else {
            m_branch = Branch::C;
            d.timesVisible = false;
            d.buttonVisible = false;
            passed = remaining <= 0;
        }
        d.eatLabel = fasting ? QStringLiteral("断食时间") : QStringLiteral("进食时间");
        m_showsPlannedEnd = passed;
        if (passed) {
            d.shengyuLable = passedCaption;
            d.shengyuTime = entity.estimatedEndClock();
        } else {
            d.shengyuLable = QStringLiteral("剩余时间");
            d.shengyuTime = timeFormatted(remaining);
        }
        d.startTime = entity.createAtClock();
        d.endTime = entity.estimatedEndClock();
    }

    m_baseElapsed = entity.currentDuration();
    m_baseRemaining = remaining;
    m_baseMs = nowMs;
    m_elapsed = m_baseElapsed;
    m_remaining = m_baseRemaining;
    d.eatTime = timeFormatted(m_elapsed);

    double dot = RingGeometry::minimumProgress;
    if (!entity.currentTimeDot(&dot))
        dot = RingGeometry::minimumProgress;
    m_progress = RingGeometry::clampProgress(dot);

    m_marks = entity.bloodGlucoseDot();
    m_marksChanged = !m_hasBuiltMarks || m_marks != m_builtMarks;
}

bool RingClockModel::tick(qint64 nowMs)
{
    if (!hasData())
        return false;
    // A few milliseconds of slack so a timer that fires just on the second still counts it.
    const qint64 seconds = std::max<qint64>(0, (nowMs - m_baseMs + 5) / 1000);
    const qint64 before = m_remaining;
    m_elapsed = m_baseElapsed + seconds;
    m_remaining = m_baseRemaining - seconds;
    m_display.eatTime = timeFormatted(m_elapsed);
    if (!m_showsPlannedEnd && m_remaining >= 0)
        m_display.shengyuTime = timeFormatted(m_remaining);
    return before >= 1 && m_remaining <= 0;
}

void RingClockModel::dropMarks()
{
    m_hasBuiltMarks = false;
    m_builtMarks = QJsonArray();
}

void RingClockModel::marksBuilt()
{
    m_hasBuiltMarks = true;
    m_builtMarks = m_marks;
    m_marksChanged = false;
}
