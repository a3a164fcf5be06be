/*
 * Turns a plan reply into the texts, visibility flags and progress of the ring clock. update()
 * chooses one of three branches from the plan id and mod, fills the display and stores the reply's
 * seconds with their instant as a base. tick() then works out both counters from that base, and
 * msToNextTick() gives the wait before the next one. The instants passed to these methods must
 * come from one clock, because only their differences count.
 */
#include "home/RingClockModel.h"

#include "home/RingGeometry.h"
#include "platform/ui/Theme.h"

#include <algorithm>
#include <limits>

namespace {
// A timer that fires this early still counts its second.
constexpr qint64 kTickSlackMs = 5;

// The limit itself still passes: 316224000 stays, and one second more in either direction becomes
// 0.
qint64 plausibleSeconds(qint64 seconds)
{
    return (seconds > RingClockModel::maxPlausibleSeconds || seconds < -RingClockModel::maxPlausibleSeconds) ? 0
                                                                                                             : seconds;
}

// A sum overflows only when both operands have the same sign, so the sign of b alone tells which
// end was passed.
qint64 saturatingAdd(qint64 a, qint64 b)
{
    qint64 sum = 0;
    if (__builtin_add_overflow(a, b, &sum))
        return b > 0 ? std::numeric_limits<qint64>::max() : std::numeric_limits<qint64>::min();
    return sum;
}

// Here a negative b is what pushes the result past the maximum, so the test is the reverse of the
// one in saturatingAdd().
qint64 saturatingSub(qint64 a, qint64 b)
{
    qint64 difference = 0;
    if (__builtin_sub_overflow(a, b, &difference))
        return b < 0 ? std::numeric_limits<qint64>::max() : std::numeric_limits<qint64>::min();
    return difference;
}

// Whole seconds between the reply and nowMs; never negative.
qint64 secondsSince(qint64 baseMs, qint64 nowMs)
{
    // An instant before the base counts as no time passed.
    const qint64 elapsedMs = std::max<qint64>(0, saturatingSub(nowMs, baseMs));
    // With the slack, 995 ms already give 1 second while 994 ms still give 0.
    return saturatingAdd(elapsedMs, kTickSlackMs) / 1000;
}
} // namespace

// Two digits are a minimum width: 3661 gives "01:01:01" and 360000 gives "100:00:00".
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

// Writes into the existing display, so a field that a branch does not set keeps its value from the
// previous update.
void RingClockModel::update(const PlanEntity &entity, qint64 nowMs)
{
    const bool fasting = entity.isFasting();
    const qint64 remaining = plausibleSeconds(entity.currentRemaining());
    Display &d = m_display;

    // The plan id is tested before mod, so plan "17" takes this branch whatever its mod says.
    if (entity.planId() == QLatin1String("17")) {
        m_branch = Branch::A;
        d.captionTop = centredCaptionTop;
        d.remainingVisible = false;
        d.timesVisible = false;
        d.eatLabel = fasting ? QStringLiteral("断食持续时间") : QStringLiteral("进食持续时间");
        // mod "1" says the user ends the phase: the button shows as in any other plan of that mod.
        // Otherwise it keeps whatever it showed.
        if (entity.mod() == QLatin1String("1"))
            showPhaseButton(entity, fasting);
        m_showsPlannedEnd = false;
    } else {
        d.captionTop = defaultCaptionTop;
        d.remainingVisible = true;
        const QString passedCaption = fasting ? QStringLiteral("断食本应结束于") : QStringLiteral("进食本应结束于");
        bool passed = false;
        if (entity.mod() == QLatin1String("1")) {
            m_branch = Branch::B;
            d.timesVisible = true;
            showPhaseButton(entity, fasting);
            double dot = 0;
            // A dot that is not a number counts as not passed.
            passed = entity.currentTimeDot(&dot) && dot >= 1.0;
        } else {
            m_branch = Branch::C;
            d.timesVisible = false;
            d.buttonVisible = false;
            // Zero counts as passed, which includes a remaining time that plausibleSeconds()
            // turned into 0.
            passed = remaining <= 0;
        }
        d.eatLabel = fasting ? QStringLiteral("断食时间") : QStringLiteral("进食时间");
        // While this is true, tick() leaves shengyuTime alone and the planned end stays on screen.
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

    m_baseElapsed = plausibleSeconds(entity.currentDuration());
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
    // Compares with the marks last built, not with the previous reply, so a change stays reported
    // until marksBuilt() is called.
    m_marksChanged = !m_hasBuiltMarks || m_marks != m_builtMarks;
}

// The colour is the opposite of the running phase: Eating while fasting, Brand otherwise.
void RingClockModel::showPhaseButton(const PlanEntity &entity, bool fasting)
{
    m_display.buttonVisible = true;
    m_display.buttonTitle = entity.button();
    m_display.buttonColor = Theme::hex(fasting ? Theme::Colour::Eating : Theme::Colour::Brand);
}

// Assigning a fresh model sets the branch to None, which stops tick(), and forgets the built
// marks. The lines after it replace the defaults that do not suit an idle clock.
void RingClockModel::clear()
{
    *this = RingClockModel();
    Display &d = m_display;
    d.eatLabel.clear();
    d.eatTime = QStringLiteral("--:--:--");
    d.remainingVisible = false;
    d.timesVisible = false;
    d.buttonVisible = false;
}

bool RingClockModel::tick(qint64 nowMs)
{
    if (!hasData())
        return false;
    const qint64 seconds = secondsSince(m_baseMs, nowMs);
    // The previous value makes the crossing report once: 1 to 0 or 5 to -3 returns true, and the
    // following 0 to -1 returns false.
    const qint64 before = m_remaining;
    m_elapsed = saturatingAdd(m_baseElapsed, seconds);
    m_remaining = saturatingSub(m_baseRemaining, seconds);
    m_display.eatTime = timeFormatted(m_elapsed);
    if (!m_showsPlannedEnd && m_remaining >= 0)
        m_display.shengyuTime = timeFormatted(m_remaining);
    return before >= 1 && m_remaining <= 0;
}

qint64 RingClockModel::msToNextTick(qint64 nowMs) const
{
    // The next whole second after the one just shown, measured from the reply's instant.
    const qint64 elapsedMs = std::max<qint64>(0, saturatingSub(nowMs, m_baseMs));
    // The result lies between 6 and 1005. At 1200 ms it is 1005 - 205 = 800, which ends on 2000
    // ms; at 995 ms, where second 1 already shows, it is 1005.
    return 1000 + kTickSlackMs - saturatingAdd(elapsedMs, kTickSlackMs) % 1000;
}

// Leaves m_marksChanged as it is; the next update() sets it.
void RingClockModel::dropMarks()
{
    m_hasBuiltMarks = false;
    m_builtMarks = QJsonArray();
}

// To be called once the view has built marks(); without it each update() would report them as
// changed.
void RingClockModel::marksBuilt()
{
    m_hasBuiltMarks = true;
    m_builtMarks = m_marks;
    m_marksChanged = false;
}
