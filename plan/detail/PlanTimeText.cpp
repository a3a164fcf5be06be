/*
 * Does the arithmetic on window times held as text: each function parses its input, calculates,
 * and formats the result again. All go through one strict parse, so a malformed text gives an
 * empty result.
 */
#include "plan/detail/PlanTimeText.h"

#include "core/JXDateUtils.h"

namespace {

// Only the exact pattern counts: a longer text (seconds, trailing words) is no window time.
QDateTime parse(const QString &text)
{
    // The pattern has 10 characters of date, a space and 5 of time, 16 in all.
    if (text.size() != 16)
        return {};
    return JXDateUtils::CXdateFromString(text);
}

} // namespace

bool PlanTimeText::isWindowTime(const QString &text)
{
    return parse(text).isValid();
}

QString PlanTimeText::addHours(const QString &text, qint64 hours)
{
    const QDateTime start = parse(text);
    if (!start.isValid())
        return {};
    const QDateTime end = JXDateUtils::getDate(start, hours);
    return end.isValid() ? JXDateUtils::CXstringFromDate(end) : QString();
}

QString PlanTimeText::addMinutes(const QString &text, qint64 minutes)
{
    const QDateTime start = parse(text);
    // A shift may be 0 to 1440 minutes, both included.
    if (!start.isValid() || minutes < 0 || minutes > 24 * 60)
        return {};
    return JXDateUtils::CXstringFromDate(start.addSecs(minutes * 60));
}

std::optional<qint64> PlanTimeText::minutesBetween(const QString &from, const QString &to)
{
    const QDateTime start = parse(from);
    const QDateTime end = parse(to);
    if (!start.isValid() || !end.isValid())
        return std::nullopt;
    // The sign is kept: from 22:00 to 06:00 on the same date gives -960.
    return start.secsTo(end) / 60;
}

QString PlanTimeText::secondsText(const QString &text)
{
    if (!parse(text).isValid())
        return {};
    return JXDateUtils::getTimeStrWithString(text);
}
