/*
 * Answers the fake data service's plan and water routes from values held in memory, so a change
 * made by one request shows up in the next reply. install() ties each route to a method, and those
 * methods read or change the plan fields or the water list. Starting a plan or switching its phase
 * stores a start time, and currentPlan() derives its progress figures from that and the time
 * passed in. Adding or deleting a drink answers with the full water summary, while changing the
 * goal or cup size answers with a bare ok. Stage texts and meals are fixed sample content.
 */
#include "tests/support/SampleState.h"

#include <algorithm>

#include "core/JXDictionaryAccessors.h"

#include <QUuid>

namespace {
const char *kTimeFormat = "yyyy-MM-dd HH:mm:ss";

// Builds the stage list from three parallel arrays matched by index, so a new stage needs an entry
// in each of them at the same position. currentPlan() picks from this list with an index capped at
// 4, so that cap has to follow the length.
QJsonArray stages()
{
    const QJsonArray names{QStringLiteral("血糖上升"), QStringLiteral("血糖下降"), QStringLiteral("血糖平稳"),
                           QStringLiteral("脂肪燃烧"), QStringLiteral("酮症状态")};
    const QJsonArray spans{QStringLiteral("0-2小时"), QStringLiteral("2-5小时"), QStringLiteral("5-8小时"),
                           QStringLiteral("8-12小时"), QStringLiteral("12小时以上")};
    const QJsonArray texts{QStringLiteral("进食后血糖升高，身体分泌胰岛素，把葡萄糖送进细胞储存起来。"),
                           QStringLiteral("胰岛素水平回落，血糖逐渐下降，饥饿感开始出现，多喝水可以缓解。"),
                           QStringLiteral("血糖趋于平稳，身体开始动用肝脏储存的糖原来维持能量。"),
                           QStringLiteral("糖原逐渐消耗，身体转向分解脂肪供能，这是减脂的关键阶段。"),
                           QStringLiteral("脂肪分解产生酮体，大脑和肌肉开始利用酮体，精力更加集中。")};
    QJsonArray list;
    for (int i = 0; i < names.size(); ++i)
        list.append(QJsonObject{
            {"icon", ""}, {"icon_non", ""}, {"name", names[i]}, {"duration_time", spans[i]}, {"content", texts[i]}});
    return list;
}

// Fixed meals for the plan reply. Each num is written by hand rather than summed from the heat
// values in its list, so editing a food leaves it unchanged.
QJsonArray meals()
{
    const auto food = [](const char *name, const char *heat, const char *weight) {
        return QJsonObject{{"name", QString::fromUtf8(name)}, {"heat", heat}, {"weight", weight}, {"cover_image", ""}};
    };
    return QJsonArray{QJsonObject{{"type", "1"},
                                  {"num", "420"},
                                  {"list", QJsonArray{food("燕麦牛奶粥", "210", "250"), food("水煮蛋", "70", "50"),
                                                      food("小番茄", "30", "100")}}},
                      QJsonObject{{"type", "2"},
                                  {"num", "600"},
                                  {"list", QJsonArray{food("糙米饭", "230", "150"), food("清蒸鲈鱼", "180", "150"),
                                                      food("蒜蓉西兰花", "90", "200")}}},
                      QJsonObject{{"type", "4"},
                                  {"num", "450"},
                                  {"list", QJsonArray{food("鸡胸肉沙拉", "260", "200"), food("紫薯", "120", "100"),
                                                      food("无糖酸奶", "70", "100")}}}};
}
} // namespace

// The data handlers capture this, so the object has to outlive any request the services may still
// answer. They pass in the real current time; callers that need a fixed time can call the reply
// methods directly with their own.
void SampleState::install(FakeServices &services)
{
    services.data().setHandler("GET", "/api/home/findPlanEntity",
                               [this](const FakeRequest &) { return currentPlan(QDateTime::currentDateTime()); });
    services.data().setHandler("POST", "/api/home/addPlanning", [this](const FakeRequest &request) {
        return startPlan(request, QDateTime::currentDateTime());
    });
    services.data().setHandler("POST", "/api/home/startPlanning",
                               [this](const FakeRequest &) { return switchPhase(QDateTime::currentDateTime()); });
    services.data().setHandler("GET", "/api/water/getWaterInfo", [this](const FakeRequest &) { return waterInfo(); });
    services.data().setHandler("GET", "/api/water/createWaterInfo",
                               [this](const FakeRequest &) { return addWater(QDateTime::currentDateTime()); });
    services.data().setHandler("GET", "/api/water/delWaterInfo",
                               [this](const FakeRequest &request) { return deleteWater(request); });
    services.data().setHandler("GET", "/api/water/updateWaterInfo",
                               [this](const FakeRequest &request) { return updateWater(request); });
    services.account().setHandler("GET", "/launch/on_activate", [](const FakeRequest &) {
        // Id128 gives 32 hex digits without braces or dashes, and the first 16 are kept. Each
        // activation gets a fresh uid, since nothing is stored.
        const QString uid = QUuid::createUuid().toString(QUuid::Id128).left(16);
        return FakeReply::envelope(200, QStringLiteral("ok"), QJsonObject{{"uid", uid}});
    });
}

// Length of the current phase: with 16 fasting hours, 57600 seconds while fasting and 28800 while
// eating. The lower bound of one hour keeps the result above zero, because currentPlan() divides
// by it.
qint64 SampleState::phaseSeconds() const
{
    const qint64 hours = m_phase == QLatin1String("1") ? m_fastingHours : 24 - m_fastingHours;
    return qMax<qint64>(1, hours) * 3600;
}

FakeReply SampleState::currentPlan(const QDateTime &now) const
{
    if (!m_running)
        return FakeReply::envelope(400, QString()); // no plan: the app opens the plan list
    const qint64 length = phaseSeconds();
    // A start time later than now counts as zero elapsed, so progress does not go negative. There
    // is no upper bound: a phase that runs over its length keeps counting until switchPhase() or
    // startPlan() resets the start.
    const qint64 elapsed = qMax<qint64>(0, m_phaseStart.secsTo(now));
    const bool fasting = m_phase == QLatin1String("1");
    QJsonArray dots;
    for (const char *at : {"0.125", "0.3125", "0.5", "0.75"})
        dots.append(QJsonObject{{"icon", ""}, {"time_dot", at}});
    const QJsonArray allStages = stages();
    // Each three full hours of fasting move one stage on, and the cap holds the index at the last
    // of the five entries. Four hours is 14400 / 10800 = 1, the second stage, sent as level 2 and
    // icon_index 1.
    const int stageIndex = fasting ? int(qMin<qint64>(4, elapsed / (3 * 3600))) : 0;
    QJsonArray week;
    for (int day = 0; day < 7; ++day)
        week.append(QJsonObject{{"min", int(24 - m_fastingHours)}, {"max", 24}});
    // Figures for a 16-hour fast that began four hours ago: current_duration 14400,
    // current_remaining 43200 and current_time_dot 0.2500. Past the planned end the remaining time
    // turns negative and the dot exceeds 1. While eating, blood_glucose_status is an empty object.
    // weekly_current follows Qt's numbering, Monday 1 to Sunday 7.
    const QJsonObject data{
        {"plan_id", m_planId},
        {"title", QStringLiteral("%1:%2 轻断食").arg(m_fastingHours).arg(24 - m_fastingHours)},
        {"type", m_phase},
        {"mod", "1"},
        {"button", fasting ? QStringLiteral("结束断食") : QStringLiteral("开始断食")},
        {"current_duration", QString::number(elapsed)},
        {"current_remaining", QString::number(length - elapsed)},
        {"current_time_dot", QString::number(double(elapsed) / double(length), 'f', 4)},
        {"create_at", m_phaseStart.toString(QString::fromLatin1(kTimeFormat))},
        {"estimated_end", m_phaseStart.addSecs(length).toString(QString::fromLatin1(kTimeFormat))},
        {"blood_glucose_dot", dots},
        {"blood_glucose_status", fasting ? QJsonObject{{"name", allStages[stageIndex].toObject().value("name")},
                                                       {"icon", ""},
                                                       {"level", QString::number(stageIndex + 1)},
                                                       {"icon_list", allStages},
                                                       {"icon_index", QString::number(stageIndex)}}
                                         : QJsonObject()},
        {"weekly_json", week},
        {"weekly_current", QString::number(now.date().dayOfWeek())},
        {"fasting_plan",
         QJsonArray{
             QJsonObject{
                 {"name", QStringLiteral("多喝水")}, {"title", QStringLiteral("断食期间每天八杯水")}, {"image", ""}},
             QJsonObject{
                 {"name", QStringLiteral("早睡觉")}, {"title", QStringLiteral("睡眠帮你度过饥饿期")}, {"image", ""}},
             QJsonObject{
                 {"name", QStringLiteral("轻运动")}, {"title", QStringLiteral("饭后散步二十分钟")}, {"image", ""}}}},
        {"diet_plan", meals()}};
    return FakeReply::envelope(200, QStringLiteral("ok"), data);
}

// Starts a plan, or restarts a running one, in the fasting phase from now. An empty plan_id or an
// unusable duration keeps the earlier value and the request still succeeds.
FakeReply SampleState::startPlan(const FakeRequest &request, const QDateTime &now)
{
    const QMap<QString, QString> form = request.form();
    if (!form.value(QStringLiteral("plan_id")).isEmpty())
        m_planId = form.value(QStringLiteral("plan_id"));
    // The duration may come as hours or as seconds.
    const qint64 duration = leadingIntValue(form.value(QStringLiteral("estimated_duration")));
    // Values above 48 are taken as seconds: 57600 becomes 16, while 16 stays 16. The division
    // drops part hours, so 49 to 3599 give 0 and fail the range check below.
    const qint64 hours = duration > 48 ? duration / 3600 : duration;
    // The limits leave at least one hour for both phases, as the eating phase is 24 minus this
    // value.
    if (hours >= 1 && hours <= 23)
        m_fastingHours = hours;
    m_running = true;
    m_phase = QStringLiteral("1");
    m_phaseStart = now;
    return FakeReply::envelope(200, QStringLiteral("计划已开始"));
}

FakeReply SampleState::switchPhase(const QDateTime &now)
{
    if (!m_running)
        return FakeReply::envelope(400, QStringLiteral("暂无进行中的计划"));
    m_phase = m_phase == QLatin1String("1") ? QStringLiteral("2") : QStringLiteral("1");
    // The new phase is timed from the moment of the switch, whether the previous one ended early
    // or late.
    m_phaseStart = now;
    return FakeReply::envelope(200, QStringLiteral("ok"));
}

FakeReply SampleState::waterInfo() const
{
    // Every entry keeps the cup size it was drunk with; the figures are millilitres.
    qint64 drunk = 0;
    for (const QJsonValue &entry : m_water)
        drunk += stringForKey(entry, QStringLiteral("volume")).toLongLong();
    // Drinking past the goal leaves nothing to go instead of a negative amount, which also makes
    // the cup count 0.
    const qint64 left = std::max<qint64>(0, m_waterGoalMl - drunk);
    // Rounds up to whole cups of the current size. With a goal of 2000, 300 drunk and a cup of
    // 250, 1700 is left and (1700 + 249) / 250 gives 7. The cup size must not be zero, which
    // updateWater() ensures by storing positive values only.
    const qint64 cupsLeft = (left + m_cupMl - 1) / m_cupMl;
    return FakeReply::envelope(200, QStringLiteral("ok"),
                               QJsonObject{{"finish_num", QString::number(drunk)},
                                           {"water_total", QString::number(m_waterGoalMl)},
                                           {"volume", QString::number(m_cupMl)},
                                           {"need_num", QString::number(cupsLeft)},
                                           {"current_weight", "65.0"},
                                           {"history_list", m_water}});
}

FakeReply SampleState::addWater(const QDateTime &now)
{
    // Newest entry first. Ids come from a counter that deletion does not turn back, so a removed
    // id is not given out again. The volume is copied now, so a later change of cup size leaves
    // this entry alone.
    m_water.prepend(QJsonObject{{"id", QString::number(m_nextWaterId++)},
                                {"created_at", now.toString(QStringLiteral("HH:mm"))},
                                {"volume", QString::number(m_cupMl)}});
    return waterInfo();
}

FakeReply SampleState::updateWater(const FakeRequest &request)
{
    const QMap<QString, QString> query = request.query();
    const int goal = leadingIntValue(query.value(QStringLiteral("water_total")));
    const int cup = leadingIntValue(query.value(QStringLiteral("volume")));
    // One setting changes per request: when both values are positive the goal wins and the cup
    // size is ignored. If neither is positive, nothing changes and the reply is a 400.
    if (goal > 0)
        m_waterGoalMl = goal;
    else if (cup > 0)
        m_cupMl = cup;
    else
        return FakeReply::envelope(400, QStringLiteral("参数错误"));
    return FakeReply::envelope(200, QStringLiteral("ok"));
}

// Removes the entry with the given id and answers with the recomputed totals. An unknown id
// removes nothing and gets the same kind of reply.
FakeReply SampleState::deleteWater(const FakeRequest &request)
{
    const QString id = request.query().value(QStringLiteral("id"));
    for (qsizetype i = 0; i < m_water.size(); ++i) {
        if (stringForKey(m_water.at(i), QStringLiteral("id")) == id) {
            m_water.removeAt(i);
            break;
        }
    }
    return waterInfo();
}
