#include "plan/detail/PlanTimeText.h"

#include "core/JXDateUtils.h"

namespace {

// Only the exact pattern counts: a longer text (seconds, trailing words) is no window time.
QDateTime parse(const QString &text)
{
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

QString PlanTimeText::secondsText(const QString &text)
{
    if (!parse(text).isValid())
        return {};
    return JXDateUtils::getTimeStrWithString(text);
}
