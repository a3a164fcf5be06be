// A service answer, read as the request layer reads it, then by every reader of a reply type:
// the reply record and its accessors, the current plan and the home tab built from it, the plan
// detail and its eating window, the BMI, weight-progress and weight-trend replies, the chart data
// and the chart's geometry, history rows, record rows, water, meals, blood-sugar stages and the
// onboarding levels. Each reader gets the reply's data and every object found in its lists.

#include "FuzzSupport.h"

#include "core/JXDictionaryAccessors.h"
#include "core/JXResponseModel.h"
#include "home/HomeCardRows.h"
#include "home/PlanEntity.h"
#include "home/RingClockModel.h"
#include "home/recipe/MealChoiceModel.h"
#include "home/stage/BloodSugarStage.h"
#include "home/stats/FastingChartData.h"
#include "home/stats/HistoryRow.h"
#include "plan/detail/EatingWindow.h"
#include "plan/detail/PlanDetail.h"
#include "plan/onboarding/LeadLevels.h"
#include "platform/ui/chart/AreaChartModel.h"
#include "record/RecordDayData.h"
#include "record/RecordRows.h"
#include "record/water/RecordWaterLogic.h"
#include "record/weight/WeightBmiReply.h"
#include "record/weight/WeightProgressModel.h"
#include "record/weight/WeightRecordDates.h"
#include "record/weight/WeightTrendData.h"

#include <QJsonDocument>

namespace {

// Puts each key through the string, number, list and dictionary accessors whatever its value is,
// so each accessor also meets the wrong kind: a key holding a list is still read as a string and a
// number. The results are dropped, because the test is that the calls return.
void accessors(const QJsonObject &object)
{
    for (auto it = object.begin(); it != object.end(); ++it) {
        const QString key = it.key();
        stringForKey(object, key);
        const JXNumber n = numberForKey(object, key);
        n.intValue();
        n.longLongValue();
        n.doubleValue();
        n.boolValue();
        n.stringValue();
        arrayForKey(object, key);
        dictionaryForKey(object, key);
        stringFromValue(it.value());
        numberFromValue(it.value());
    }
}

// Data, viewport, zoom and scroll position go in before any geometry is read, so the points and
// paths come from a zoomed chart scrolled to its end.
void chart(const AreaChartData &data)
{
    AreaChartModel model;
    model.setData(data);
    model.setViewport(QSizeF(300, 180));
    model.setZoom(2.5, 40);
    model.scrollToEnd();
    model.points();
    model.linePath();
    model.areaPath();
    // The range spans the 300 points of the viewport from the current scroll offset, and
    // linePath() gets the indexes exactly as the model gave them, also when the data has no
    // points.
    const auto [first, last] = model.indexRange(model.scrollX(), model.scrollX() + 300);
    model.linePath(first, last);
    // Bounded by count() as well as by eight, so an empty chart asks for no tooltip and a long one
    // does not slow the run.
    for (int i = 0; i < model.count() && i < 8; ++i)
        model.tooltipText(i);
    model.indexAt(model.plotWidth() / 2);
    for (double tick : model.ticks())
        model.yForValue(tick);
}

// One object is read both as a current plan and as a plan detail, so an input need not say which
// reply it imitates, and fields meant for one shape also reach the readers of the other.
void planReaders(const QJsonObject &data)
{
    const PlanEntity entity(data);
    entity.planId();
    entity.title();
    entity.mod();
    entity.button();
    entity.isFasting();
    entity.currentDuration();
    entity.currentRemaining();
    double dot = 0;
    entity.currentTimeDot(&dot);
    entity.createAtClock();
    entity.estimatedEndClock();
    entity.bloodGlucoseDot();
    entity.weeklyJson();
    entity.weeklyCurrent();
    entity.fastingPlan();

    RingClockModel ring;
    // The fixed clock's moment in milliseconds (1709600707 seconds times 1000). Keep the two
    // equal, or the ring and the readers that ask the shared clock would work from different
    // times.
    const qint64 now = 1709600707000;
    ring.update(entity, now);
    ring.tick(now + 1000);
    // No update comes between the ticks, so a phase that ends within the hour is ticked past its
    // end with the old plan still in the ring.
    ring.tick(now + 3600 * 1000);

    const HomeCardRows::Result rows = HomeCardRows::build(entity, HomeCardRows::initialHeaderHeight);
    // The second build also takes the first result, so building on top of earlier rows is covered.
    // Its own result is dropped, and the loop below reads the first one.
    HomeCardRows::build(entity, 600, &rows);
    for (int food = 0; food <= 4; ++food) {
        HomeCardRows::mealList(rows, food);
        HomeCardRows::foodRowHeight(rows, food);
        HomeCardRows::foodSubtitle(entity, food);
    }

    // The count comes from a list built from the same status, so the index is worked out against
    // the list it belongs to.
    BloodSugarStage::currentIndex(entity.bloodGlucoseStatus(),
                                  int(BloodSugarStage::listFromStatus(entity.bloodGlucoseStatus()).size()));

    const PlanDetail detail(data);
    detail.planId();
    detail.isDayPlan();
    detail.detailInfo();
    detail.expertsComment();
    detail.goal();
    detail.dailyGoal();
    detail.goalType();
    detail.dietaryType();
    detail.rows();
    // Starts at -1, so the detail is also asked for a position before the first meal.
    for (int position = -1; position <= 3; ++position)
        detail.mealEnergyAt(position);
    PlanDetail::Meals meals;
    detail.updateMeals(meals);
    // Each kind gets its own window, so edits made to one do not carry over to the other. The
    // picks and button steps follow setdict() so that they act on the times from the reply.
    for (EatingWindow::Kind kind : {EatingWindow::Kind::Fixed, EatingWindow::Kind::Adjustable}) {
        EatingWindow window(kind);
        window.setdict(detail.dietarySetting());
        window.pickHour(7);
        window.pickMinute(3);
        window.jiabuTTON();
        window.jianButton();
        window.content();
    }
}

void recordReaders(const QJsonObject &data)
{
    const RecordDayData day = RecordDayData::fromData(data);
    // The four by four grid is fixed and does not depend on what the day holds, so heights are
    // also asked for when the day's lists are empty.
    for (int section = 0; section < 4; ++section)
        for (int row = 0; row < 4; ++row)
            RecordRows::rowHeight(day, section, row);
    RecordRows::waterText(day);
    RecordRows::waterFraction(day);
    RecordRows::stepsText(day, 6000);
    RecordRows::stepsFraction(day, 6000);
    for (qsizetype i = 0; i < day.diet.size(); ++i)
        day.diet.at(i);
    for (qsizetype i = 0; i < day.body.size(); ++i)
        RecordRows::stateText(day.body.at(i).states);

    RecordWaterLogic::progress(data);
    RecordWaterLogic::goalText(data);
    RecordWaterLogic::cupText(data);
    RecordWaterLogic::needText(data);
    RecordWaterLogic::entryVolumeText(data);
    RecordWaterLogic::percentText(RecordWaterLogic::progress(data));

    // The begin date is passed on as the reply gave it, even when it is no date, and is paired
    // with the fixed clock's now so that the same input gives the same day list on each run.
    const QString begin = WeightBmiReply::beginDate(data);
    WeightBmiReply::height(data);
    WeightRecordDates::dayList(begin, Clock::shared().now());
    WeightProgressModel::fromReply(data, 375);
    chart(WeightTrendData::fromReply(data));
}

void otherReaders(const QJsonObject &data)
{
    HistoryRow::fromDict(data);
    BloodSugarStage::fromDict(data).nameText();
    BloodSugarStage::listFromStatus(data);
    chart(FastingChartData::fromStats(data));

    MealChoiceModel meals;
    meals.fill(data);
    for (int meal = 0; meal < 4; ++meal) {
        meals.foods(meal);
        meals.count(meal);
        // The toggles run on the filled model, and ids() is read after all four meals have been
        // toggled, so it works on the changed state rather than on the reply's own choice.
        meals.toggle(meal, 0, QStringLiteral("1"));
        meals.toggle(meal, 1, QStringLiteral("0"));
    }
    meals.ids();

    // The result of read() goes straight to weeksText(), also for index -1 and for indexes beyond
    // a short list.
    for (int index = -1; index <= 3; ++index)
        LeadLevels::weeksText(LeadLevels::read(data, index));
}

// Runs the readers on the object, then goes down one level only: depth 0 visits its children and
// depth 1 stops. With {"rows":[{"a":{}}]} the outer object and the row are each read as a reply,
// but the object under "a" is not. This limit keeps deeply nested input from multiplying the work.
void everyReader(const QJsonObject &data, int depth)
{
    accessors(data);
    planReaders(data);
    recordReaders(data);
    otherReaders(data);
    if (depth > 0)
        return;
    // The lists of a reply hold the rows, entries and points the same readers take one by one.
    for (const QJsonValue &value : data) {
        const QJsonArray list = value.isArray() ? value.toArray() : QJsonArray();
        // The limit of 16 counts positions, not objects: an object that follows sixteen numbers is
        // not visited. A value that is no list became an empty one above, so the loop is skipped.
        for (qsizetype i = 0; i < list.size() && i < 16; ++i)
            if (list.at(i).isObject())
                everyReader(list.at(i).toObject(), depth + 1);
        if (value.isObject())
            everyReader(value.toObject(), depth + 1);
    }
}

} // namespace

// Runs once before the first input, which the record readers rely on when they ask the shared
// clock for now.
extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::installFixedClock();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Parsed as the request layer parses an answer: an object or a list, anything else is refused.
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(fuzz::bytes(data, size), &error);
    if (error.error != QJsonParseError::NoError || doc.isNull())
        return 0;
    const QJsonValue reply = doc.isArray() ? QJsonValue(doc.array()) : QJsonValue(doc.object());
    const JXResponseModel model = JXResponseModel::initWithDict(reply);
    model.isSuccess();
    AppBaseModel::checkNSStringValue_NSDictionary(reply, "message");
    AppBaseModel::checkNSNumberValue_NSDictionary(reply, "code");
    // The answer of isSuccess() is not used, so the data of a refused reply goes through the
    // readers too.
    everyReader(model.data, 0);
    return 0;
}
