// Date and time texts: every reading and rewriting of dates, the eating-window times the plan
// page shifts and sends, the weight sheet's day list and the clock texts of the current plan.

#include "FuzzSupport.h"

#include "core/JXDateUtils.h"
#include "home/PlanEntity.h"
#include "kept/core/NSDateCategory.h"
#include "plan/detail/PlanStartState.h"
#include "plan/detail/PlanTimeText.h"
#include "record/weight/WeightRecordDates.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::installFixedClock();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input = fuzz::bytes(data, size);
    const QStringList parts = fuzz::texts(input, 3);
    const QString &text = parts.at(0);
    const QString &second = parts.at(1);
    const qint64 number = input.size() >= 9 ? qFromUnaligned<qint64>(input.constData() + 1) : 0;

    JXDateUtils::CXdateFromString(text);
    JXDateUtils::dateFromString(text);
    JXDateUtils::getTimeStrWithString(text);
    JXDateUtils::getTimeFromTimesTamp(text);
    JXDateUtils::getTimeFromTimesTamp(double(number));
    JXDateUtils::conversionDate_YYYYMMDD(text);
    JXDateUtils::conversionDate_YYYYMMDDhhmm(text);
    JXDateUtils::conversionDate_YYYYMMDDhhmmss(text);
    JXDateUtils::conversionDate_MMDDHHMM(text);
    JXDateUtils::conversionDate_MMDD(text);
    // A pattern from outside: the second text is used as one.
    JXDateUtils::timestampSwitchTime(number, second);
    JXDateUtils::parseDate(text, second, JXDateUtils::shanghai());
    NSDateCategory::toStringWithFormatter(second);
    NSDateCategory::dateWithJavaMillisecond(double(number));

    const QDateTime date = JXDateUtils::CXdateFromString(text);
    JXDateUtils::getDate(date.isValid() ? date : Clock::shared().now(), number);
    JXDateUtils::stringFromDate(date);
    JXDateUtils::CXstringFromDate(date);

    PlanTimeText::isWindowTime(text);
    PlanTimeText::addHours(text, number);
    PlanTimeText::secondsText(text);
    addPlanningForm(QStringLiteral("3"), QStringLiteral("1"), text, second, parts.at(2), QString());

    // The weight sheet opens with the BMI reply's begin date ("MM-dd").
    WeightRecordDates::dayList(text, Clock::shared().now());
    WeightRecordDates::recordAt(JXDateUtils::CXdateFromString(text));

    PlanEntity::clockPart(text);
    double value = 0;
    PlanEntity::parseDecimal(text, &value);
    return 0;
}
